#pragma once
// The scale tweens of the menus and panels: one element's uniform scale, an endless pulse, and
// chains in which each step is made by the completion of the one before. A missing element is
// the owner's logged error naming the field; a chain then goes on with its next step.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

class MenuTweens {
public:
    // `element` is a field of the chain's owner, read when the step begins.
    struct Step {
        Step(const engine::Ref<engine::GameObject>& element, float scale, engine::Ease ease)
            : element(&element), scale(scale), ease(ease) {}
        const engine::Ref<engine::GameObject>* element;
        float scale;
        engine::Ease ease;
    };

    // The element (a field of `owner`) scaled to `to` over `duration`, following the time
    // scale; null when missing.
    static engine::Tween* Scale(const engine::Component& owner, const engine::Ref<engine::GameObject>& element,
                                float to, float duration);
    // To `to` and back for ever, unaffected by the time scale.
    static void Pulse(const engine::Component& owner, const engine::Ref<engine::GameObject>& element, float to,
                      float duration);
    // The steps of 0.2 s one after another, unaffected by the time scale; `then` after the last.
    // A chain whose owner is gone stops.
    static void Chain(engine::Component& owner, std::vector<Step> steps, std::function<void()> then = {});
};
