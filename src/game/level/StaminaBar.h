#pragma once
// The player's breath for running, on the HUD: a thin bar whose fill is what is left of it. It
// fades in while the breath is less than full and out again once it is back, and turns red while
// the player is too winded to run.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
class Image;
class PlayerControls;
}  // namespace engine

class StaminaBar : public engine::Component {
public:
    engine::Ref<engine::PlayerControls> controls;
    engine::Ref<engine::Image> back;
    engine::Ref<engine::Image> fill;
    engine::Color fresh{0.85f, 0.82f, 0.74f, 0.9f};
    engine::Color winded{0.75f, 0.12f, 0.1f, 0.9f};
    float fadePerSecond = 3.0f;

    // How much of the bar shows now, 0 (hidden) to 1.
    float shown() const { return shown_; }

    void Update() override;
    static void Describe(engine::TypeInfo<StaminaBar>& t);

private:
    float shown_ = 0.0f;
};
