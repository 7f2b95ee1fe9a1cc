/*
 * Each frame the breath left decides whether the bar should show, and the fade, fill and colour
 * follow from it.
 */
#include "game/level/StaminaBar.h"

#include "game/level/Mover.h"
#include "platform/controls/PlayerControls.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Image.h"

HH_REGISTER_COMPONENT(StaminaBar);

void StaminaBar::Describe(engine::TypeInfo<StaminaBar>& t) {
    t.field(HH_MEMBER(controls))
        .field(HH_MEMBER(back))
        .field(HH_MEMBER(fill))
        .field(HH_MEMBER(fresh))
        .field(HH_MEMBER(winded))
        .field(HH_MEMBER(fadePerSecond));
}

void StaminaBar::Update() {
    const engine::PlayerControls* c = controls.Get();
    engine::Image* bar = fill.Get();
    if (!c || !bar) return;
    const float breath = c->stamina();
    // From 0.999 up the breath counts as full, so the fade out does not wait for exactly 1.
    const float want = breath < 0.999f ? 1.0f : 0.0f;
    // Unscaled time keeps the fade going at a time scale of 0; at 3 per second it takes a third of
    // a second.
    const float step = fadePerSecond * time().unscaledDeltaTime;
    shown_ = Mover::MoveTowards(shown_, want, step);
    bar->SetFillAmount(breath);
    engine::Color colour = breath < c->runAgainAt ? winded : fresh;
    // The fade scales a copy, so `fresh` and `winded` keep their own alpha.
    colour.a *= shown_;
    bar->color = colour;
    if (engine::Image* under = back.Get()) under->color.a = 0.55f * shown_;
}
