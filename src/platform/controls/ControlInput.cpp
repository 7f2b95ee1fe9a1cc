#include "platform/controls/ControlInput.h"

namespace engine {

void ControlInput::Touch(int id, glm::vec2 point, TouchPhase phase) {
    if (phase == TouchPhase::Began) {
        if (point.x < kCanvasWidth * 0.5f) {
            if (stickTouch_ >= 0) return;  // one stick finger at a time
            stickTouch_ = id;
            stickOrigin_ = stickPosition_ = point;
            return;
        }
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

void ControlInput::ReleaseAll() {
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
