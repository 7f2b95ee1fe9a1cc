#pragma once
// The player's controls: a movement stick on the left half of the screen and a look area on the
// right half (on the desktop also WASD or the arrow keys, Shift to run, mouse look while the
// cursor is locked, the action key). Moves and turns `body` (yaw) and tilts `view` (pitch). While
// its object is inactive or the component is disabled the player can neither move nor look.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PanelsShown.h"
#include "platform/ui/Rect.h"

namespace engine {

template <class T>
class TypeInfo;
class Button;
class CharacterBody;
class Transform;

class PlayerControls : public Component, private PanelsShown::Watcher {
public:
    Ref<CharacterBody> body;
    Ref<Transform> view;  // the camera's pivot: turns up and down
    float walkSpeed = 1.6f;
    float runSpeed = 3.2f;
    // Seconds of running a full breath allows (0: no limit) and seconds a spent one takes to come
    // back while not running; once spent, running starts again only at `runAgainAt` of a full breath.
    float runSeconds = 0.0f;
    float recoverSeconds = 12.0f;
    float runAgainAt = 0.3f;
    float lookSensitivity = 0.15f;  // degrees per canvas unit of drag
    float maxPitch = 80.0f;
    float stickRadius = 110.0f;             // canvas units of finger travel for a full push
    glm::vec2 stickCentre{190.0f, 190.0f};  // where the stick is drawn at rest
    // The level's action buttons (open, pick, throw, continue...) in the order the desktop's
    // action key prefers them when several are shown.
    std::vector<Ref<Button>> actionButtons;

    // Where the UI draws the controls (canvas units, origin bottom left).
    Rect stickArea() const;
    Rect lookArea() const;
    // The stick knob's place this frame.
    glm::vec2 stickKnob() const;

    // The desktop's action key (`soleOnly` false) presses the first of actionButtons that a tap on
    // its centre would press (shown, interactable, no panel over it); a click while the cursor is
    // captured (`soleOnly` true) presses one only when it is the only such button. The press is
    // the button's own, as a tap's, and works whether or not the controls are on, as a tap does.
    // Returns the button pressed, or null.
    Button* PressActionButton(bool soleOnly);

    // Turns the body and the view to face a world point at once.
    void LookAt(const glm::vec3& point);
    // The stick as this frame read it (-1..1) and whether it runs.
    glm::vec2 stick() const { return stick_; }
    bool running() const { return running_; }
    // The player sees through their own eyes: the rendering camera is the controls' view or rides on
    // it (not a cut-scene's, the animal's or the death camera).
    bool SeenThrough() const;
    // What is left of the breath for running, 0..1 (1 without a limit).
    float stamina() const { return stamina_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(TypeInfo<PlayerControls>& t);

private:
    // A panel that opens over play gives a captured cursor back, so its buttons can be clicked.
    void OnPanelShown() override;
    glm::vec2 ReadStick(bool& run) const;

    // Spends the breath while running and gives it back otherwise; false when it cannot run now.
    bool Breathe(bool wantsToRun, bool moving, float dt);

    glm::vec2 stick_{0.0f};
    bool running_ = false;
    float stamina_ = 1.0f;
    bool winded_ = false;
};

}  // namespace engine
