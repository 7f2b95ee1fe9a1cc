/*
 * Turns the gathered input into the body's heading, the view's pitch and a walking velocity on
 * each Update. Look motion is applied first, so the velocity follows the new heading; then the
 * stick is read and Breathe decides whether a wanted run is granted. OnEnable makes these controls
 * the active ones and starts watching for panels, and OnDisable undoes both, frees the cursor and
 * halts the body. LookAt sets the same two angles straight from a point in the world.
 */
#include "platform/controls/PlayerControls.h"

#include <algorithm>
#include <cmath>

#include "platform/controls/ControlInput.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterBody.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ReferenceCanvas.h"
#include "platform/ui/UIHitTest.h"

namespace engine {
namespace {

// A finger pushed this far past the stick's rim runs.
constexpr float kRunPush = 1.25f;
// A controller's right stick held all the way over turns the view this fast.
constexpr float kPadTurnDegreesPerSecond = 150.0f;

// Brings an Euler angle from 0..360 into -180..180 so that it can be clamped around zero. A pitch
// of 350 becomes -10; left alone, it would be clamped to maxPitch and the view would jump.
float SignedDegrees(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace

HH_REGISTER_COMPONENT(PlayerControls);

void PlayerControls::Describe(TypeInfo<PlayerControls>& t) {
    t.field(HH_MEMBER(body))
        .field(HH_MEMBER(view))
        .field(HH_MEMBER(walkSpeed))
        .field(HH_MEMBER(runSpeed))
        .field(HH_MEMBER(runSeconds))
        .field(HH_MEMBER(recoverSeconds))
        .field(HH_MEMBER(runAgainAt))
        .field(HH_MEMBER(lookSensitivity))
        .field(HH_MEMBER(maxPitch))
        .field(HH_MEMBER(stickRadius))
        .field(HH_MEMBER(stickCentre))
        .field(HH_MEMBER(actionButtons));
}

Rect PlayerControls::stickArea() const {
    return {{0.0f, 0.0f}, {kReferenceCanvas.x * 0.5f, kReferenceCanvas.y}};
}
Rect PlayerControls::lookArea() const {
    return {{kReferenceCanvas.x * 0.5f, 0.0f}, kReferenceCanvas};
}

glm::vec2 PlayerControls::stickKnob() const {
    const ControlInput& in = engine().Get<ControlInput>();
    if (!in.stickHeld()) return stickCentre;
    // Uses the deflection from the last Update, not the raw finger, so a thumb pushed past the rim
    // leaves the knob on the rim.
    return in.stickOrigin() + stick_ * stickRadius;
}

void PlayerControls::OnEnable() {
    ControlInput& in = engine().Get<ControlInput>();
    in.SetActiveControls(this);
    in.TakeLook();  // a drag made while the controls were off does not count
    engine().Get<PanelsShown>().Watch(*this);
}

// Controls taken away (a pause, a panel, the level's end) give the pointer back.
void PlayerControls::OnDisable() {
    ControlInput& in = engine().Get<ControlInput>();
    // Other controls may have become the active ones since, and their registration must stay.
    if (in.activeControls() == this) in.SetActiveControls(nullptr);
    in.SetCursorLock(CursorLockMode::None);
    engine().Get<PanelsShown>().StopWatching(*this);
    stick_ = glm::vec2(0.0f);
    running_ = false;
    if (CharacterBody* b = body.Get()) b->SetMoveVelocity(glm::vec3(0.0f));
}

// True when the rendering camera sits on the view's object or anywhere below it, with the body
// standing in when there is no view. With no rendering camera the loop never starts and the answer
// is false.
bool PlayerControls::SeenThrough() const {
    const Camera* eye = Camera::Rendering(engine());
    const Transform* own = view.Get();
    if (!own && body) own = &body->transform();
    for (const Transform* t = eye ? &eye->transform() : nullptr; t; t = t->parent())
        if (t == own) return true;
    return false;
}

// The first source that is not at zero wins: script, keys, controller, then finger. `run` starts
// as the run key's state whichever source is used.
glm::vec2 PlayerControls::ReadStick(bool& run) const {
    const ControlInput& in = engine().Get<ControlInput>();
    run = in.Key(ControlKey::Run);
    if (in.scriptedStick() != glm::vec2(0.0f)) return glm::clamp(in.scriptedStick(), -1.0f, 1.0f);
    glm::vec2 keys(static_cast<float>(in.Key(ControlKey::Right)) - static_cast<float>(in.Key(ControlKey::Left)),
                   static_cast<float>(in.Key(ControlKey::Forward)) - static_cast<float>(in.Key(ControlKey::Back)));
    // Normalised so that a diagonal is no faster: (1, 1) becomes about (0.71, 0.71). Opposite keys
    // cancel to zero and leave the choice to the sources below.
    if (keys != glm::vec2(0.0f)) return glm::normalize(keys);
    const bool pad = in.padStick() != glm::vec2(0.0f);
    if (!pad && (!in.stickHeld() || stickRadius <= 0.0f)) return glm::vec2(0.0f);
    // A thumb pushed past the ring runs; a controller runs on its run button instead.
    const glm::vec2 push = pad ? in.padStick() : in.stickOffset() / stickRadius;
    const float length = glm::length(push);
    run = run || (!pad && length >= kRunPush);
    // Only the excess is cut off, so a half push still walks at half speed. With a radius of 100,
    // a finger 130 away has length 1.3, which asks for a run and returns length 1.
    return length > 1.0f ? push / length : push;
}

void PlayerControls::OnPanelShown() {
    engine().Get<ControlInput>().SetCursorLock(CursorLockMode::None);
}

void PlayerControls::Update() {
    CharacterBody* b = Require(body);
    if (!b) return;
    Transform& turn = b->transform();
    ControlInput& in = engine().Get<ControlInput>();
    // A drag is a distance already covered, so it is not scaled by time; the controller gives a
    // rate and is. Full deflection at look scale 1 adds 3 degrees in a 0.02 s frame. The negated y
    // makes a positive controller y lower the view, while a positive drag y raises it.
    const glm::vec2 look =
        in.TakeLook() * lookSensitivity * in.lookScale +
        in.padLook() * glm::vec2(kPadTurnDegreesPerSecond, -kPadTurnDegreesPerSecond) * in.lookScale * time().deltaTime;
    float yaw = turn.localEulerAngles().y + look.x;
    turn.localRotation = EulerDegrees({0.0f, yaw, 0.0f});
    if (Transform* v = view.Get()) {
        const float pitch = std::clamp(SignedDegrees(v->localEulerAngles().x) - look.y, -maxPitch, maxPitch);
        v->localRotation = EulerDegrees({pitch, 0.0f, 0.0f});
    }
    stick_ = ReadStick(running_);
    // running_ goes in as the wish that ReadStick left there and comes back as what stamina
    // allows.
    running_ = Breathe(running_, stick_ != glm::vec2(0.0f), time().deltaTime);
    const float speed = running_ ? runSpeed : walkSpeed;
    const glm::vec3 forward = turn.forward();
    const glm::vec3 right = turn.right();
    b->SetMoveVelocity((right * stick_.x + forward * stick_.y) * speed);
}

// Stamina runs from 1 to 0 over runSeconds of running and refills over recoverSeconds. Once empty,
// it must climb back to runAgainAt before a run is granted, or a held run key would flicker
// between running and walking. With 5 s, 10 s and 0.3, a full run lasts 5 s and the next can start
// about 3 s later. A runSeconds of zero or less means no limit.
bool PlayerControls::Breathe(bool wantsToRun, bool moving, float dt) {
    if (runSeconds <= 0.0f) return wantsToRun;
    const bool runs = wantsToRun && moving && !winded_;
    if (runs)
        stamina_ = std::max(0.0f, stamina_ - dt / runSeconds);
    else if (recoverSeconds > 0.0f)
        stamina_ = std::min(1.0f, stamina_ + dt / recoverSeconds);
    else
        stamina_ = 1.0f;
    if (stamina_ <= 0.0f) winded_ = true;
    if (winded_ && stamina_ >= runAgainAt) winded_ = false;
    return runs && !winded_;
}

// List order decides which usable button is pressed. With soleOnly, a second usable one cancels
// the press altogether. The result is null as well when Press itself reports failure.
Button* PlayerControls::PressActionButton(bool soleOnly) {
    Button* first = nullptr;
    for (const Ref<Button>& listed : actionButtons) {
        Button* button = listed.Get();
        if (!button || !button->pressable() || !UIHitTest::Reachable(*button)) continue;
        if (first && soleOnly) return nullptr;  // a blind click does not choose between buttons
        if (!first) first = button;
        if (!soleOnly) break;
    }
    return first && first->Press() ? first : nullptr;
}

void PlayerControls::LookAt(const glm::vec3& point) {
    CharacterBody* b = Require(body);
    if (!b) return;
    Transform* eye = view.Get() ? view.Get() : &b->transform();
    const glm::vec3 to = point - eye->position();
    // A point at the eye itself gives no direction to turn to.
    if (glm::length(to) < 1e-4f) return;
    // Yaw 0 faces +z, so a point towards +x gives 90. Pitch is negative upwards: a point 45
    // degrees above gives -45, the same sense that Update uses.
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    const float pitch = -glm::degrees(std::atan2(to.y, glm::length(glm::vec2(to.x, to.z))));
    b->transform().localRotation = EulerDegrees({0.0f, yaw, 0.0f});
    // Without a view only the heading changes, and the pitch is dropped.
    if (Transform* v = view.Get())
        v->localRotation = EulerDegrees({std::clamp(pitch, -maxPitch, maxPitch), 0.0f, 0.0f});
}

}  // namespace engine
