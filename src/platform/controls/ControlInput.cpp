/*
 * Gathers raw device input into state that the player's controls poll. Look motion from fingers,
 * mouse and script adds up until TakeLook empties it, while keys, pad sticks and the stick finger
 * keep their latest value. The observer hears of each device event before it is applied, so it
 * also gets touches that are then ignored.
 */
#include "platform/controls/ControlInput.h"

#include "platform/ui/ReferenceCanvas.h"

namespace engine {

void ControlInput::SetKey(ControlKey key, bool down) {
    if (observer_) observer_->OnKey(key, down);
    keys_[static_cast<int>(key)] = down;
}

void ControlInput::AddMouseLook(glm::vec2 delta) {
    if (observer_) observer_->OnMouseLook(delta);
    look_ += delta;
}

void ControlInput::SetPadSticks(glm::vec2 stick, glm::vec2 look) {
    if (observer_) observer_->OnPadSticks(stick, look);
    padStick_ = stick;
    padLook_ = look;
}

void ControlInput::Touch(int id, glm::vec2 point, TouchPhase phase) {
    if (observer_) observer_->OnTouch(id, point, phase);
    // The side is decided only here: a finger that later crosses the middle keeps its role.
    if (phase == TouchPhase::Began) {
        if (point.x < kReferenceCanvas.x * 0.5f) {
            if (stickTouch_ >= 0) return;  // one stick finger at a time
            stickTouch_ = id;
            stickOrigin_ = stickPosition_ = point;
            return;
        }
        // An id of -1 marks a free slot; with none free, the new finger is ignored.
        for (Finger& f : lookFingers_)
            if (f.id < 0) {
                f = {id, point};
                return;
            }
        return;
    }
    if (id == stickTouch_) {
        stickPosition_ = point;
        if (phase == TouchPhase::Ended) stickTouch_ = -1;
        return;
    }
    for (Finger& f : lookFingers_) {
        if (f.id != id) continue;
        look_ += point - f.last;
        f.last = point;
        if (phase == TouchPhase::Ended) f.id = -1;
    }
}

glm::vec2 ControlInput::TakeLook() {
    const glm::vec2 look = look_;
    look_ = glm::vec2(0.0f);
    return look;
}

// Look motion not yet taken and the scripted stick survive this; Reset clears them too.
void ControlInput::ReleaseAll() {
    if (observer_) observer_->OnReleaseAll();
    keys_ = {};
    for (Finger& f : lookFingers_) f.id = -1;
    stickTouch_ = -1;
    padStick_ = padLook_ = glm::vec2(0.0f);
}

// What the player and scripts hold goes; what the input belongs to (the cursor's capture, the look
// speed, the controls in play) stays.
void ControlInput::Reset() {
    ReleaseAll();
    look_ = scriptedStick_ = glm::vec2(0.0f);
}

}  // namespace engine
