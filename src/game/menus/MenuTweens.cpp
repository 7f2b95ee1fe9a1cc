/*
 * Builds the menus' scale tweens. Chain moves its arguments into one shared, constant state;
 * RunFrom starts a step, and that step's completion callback calls RunFrom again with the next
 * index, so the callback is also what keeps the state alive between steps.
 */
#include "game/menus/MenuTweens.h"

#include <memory>

#include "platform/tween/Tweens.h"

namespace {

constexpr float kStepSeconds = 0.2f;

struct ChainState {
    // Tested before each step is read: the steps point at fields inside the owner, and those
    // pointers are worthless once it is gone.
    engine::Ref<engine::Component> owner;
    std::vector<MenuTweens::Step> steps;
    std::function<void()> then;
};

void RunFrom(const std::shared_ptr<const ChainState>& chain, std::size_t index) {
    const engine::Component* owner = chain->owner.Get();
    if (!owner) return;
    for (; index < chain->steps.size(); ++index) {
        const MenuTweens::Step& step = chain->steps[index];
        if (engine::GameObject* element = owner->Require(*step.element)) {
            engine::Tweens::Scale(element->transform(), step.scale, kStepSeconds)
                ->SetEase(step.ease)
                ->SetUpdate(true)
                ->OnComplete([chain, index] { RunFrom(chain, index + 1); });
            return;
        }
    }
    // Reached when no step is left. An empty chain, or one whose elements are all missing, calls
    // `then` at once, before Chain returns.
    if (chain->then) chain->then();
}

}  // namespace

engine::Tween* MenuTweens::Scale(const engine::Component& owner, const engine::Ref<engine::GameObject>& element,
                                 float to, float duration) {
    engine::GameObject* object = owner.Require(element);
    return object ? engine::Tweens::Scale(object->transform(), to, duration) : nullptr;
}

void MenuTweens::Pulse(const engine::Component& owner, const engine::Ref<engine::GameObject>& element, float to,
                       float duration) {
    if (engine::Tween* tween = Scale(owner, element, to, duration))
        tween->SetLoops(-1, engine::LoopType::Yoyo)->SetUpdate(true);
}

void MenuTweens::Chain(engine::Component& owner, std::vector<Step> steps, std::function<void()> then) {
    RunFrom(std::make_shared<const ChainState>(ChainState{&owner, std::move(steps), std::move(then)}), 0);
}
