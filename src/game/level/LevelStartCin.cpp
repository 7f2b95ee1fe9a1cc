#include "game/level/LevelStartCin.h"

#include "game/audio/EffectsSwitchGate.h"
#include "game/level/DoorsOpen.h"
#include "game/level/GamePlayHandler.h"
#include "platform/audio/SpatialSound.h"
#include "platform/lighting/Atmosphere.h"
#include "platform/lighting/Light.h"
#include "platform/model/Prop.h"
#include "platform/nav/NavGate.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

HH_REGISTER_COMPONENT(LevelStartCin);

namespace {

// Components that do nothing over time on their own: rooms, their air, lamps, models standing in them,
// doors that wait to be opened and their creak that waits with them, volumes that only a moving body
// sets off, a canvas with text. Anything else acts, so it waits.
bool Still(const engine::Component& c) {
    if (const auto* sound = dynamic_cast<const engine::SpatialSound*>(&c)) return !sound->playOnEnable;
    return dynamic_cast<const EffectsSwitchGate*>(&c) || dynamic_cast<const engine::Prop*>(&c) ||
           dynamic_cast<const engine::Collider*>(&c) || dynamic_cast<const engine::Light*>(&c) ||
           dynamic_cast<const engine::Atmosphere*>(&c) || dynamic_cast<const DoorsOpen*>(&c) ||
           dynamic_cast<const engine::NavGate*>(&c) || dynamic_cast<const engine::Canvas*>(&c) ||
           dynamic_cast<const engine::Text*>(&c) || dynamic_cast<const engine::Image*>(&c) ||
           dynamic_cast<const engine::RectTransform*>(&c);
}

bool Acts(const engine::GameObject& object) {
    for (const auto& c : object.components())
        if (!Still(*c)) return true;
    for (const engine::Transform* child : object.transform().children())
        if (Acts(child->gameObject())) return true;
    return false;
}

}  // namespace

void LevelStartCin::Describe(engine::TypeInfo<LevelStartCin>& t) {
    t.field(HH_MEMBER(cutScene)).field(HH_MEMBER(shared));
}

bool LevelStartCin::LevelIsUp() const {
    const GamePlayHandler* handler = GamePlayHandler::instance.Get();
    const engine::GameObject* player = handler ? handler->Player.Get() : nullptr;
    return player && player->activeSelf();
}

void LevelStartCin::OnEnable() {
    const GamePlayHandler* handler = GamePlayHandler::instance.Get();
    const Levels* record = handler ? handler->CurrentLevel() : nullptr;
    engine::GameObject* env = record ? record->CurrentEnv.Get() : nullptr;
    engine::Transform* own = env ? env->transform().Find(cutScene) : nullptr;
    if (!own) return;
    if (engine::GameObject* s = shared.Get(); s && s->activeSelf()) {
        s->SetActive(false);
        hidShared_ = true;
    }
    if (!env->activeSelf() && !LevelIsUp()) {
        HoldBack(*env);
        env->SetActive(true);
        shownEnv_ = env;
    }
    own_ = &own->gameObject();
    own_->SetActive(true);
}

void LevelStartCin::HoldBack(engine::GameObject& env) {
    heldBack_.clear();
    for (engine::Transform* child : env.transform().children()) {
        engine::GameObject& object = child->gameObject();
        if (!object.activeSelf() || !Acts(object)) continue;
        object.SetActive(false);
        heldBack_.emplace_back(&object);
    }
}

// A start cut-scene that outlasts the level's bring-up lets its figures go at the bring-up.
void LevelStartCin::Update() {
    if (!heldBack_.empty() && LevelIsUp()) Release();
}

void LevelStartCin::OnDisable() {
    if (destroying()) return;  // the scene is going: nothing to put back
    if (engine::GameObject* o = own_.Get()) o->SetActive(false);
    own_ = nullptr;
    if (engine::GameObject* s = shared.Get(); s && hidShared_) s->SetActive(true);
    hidShared_ = false;
    Release();
}

void LevelStartCin::Release() {
    // Hidden first, so what was held back wakes only with the level.
    if (engine::GameObject* env = shownEnv_.Get(); env && !LevelIsUp()) env->SetActive(false);
    shownEnv_ = nullptr;
    for (const auto& held : heldBack_)
        if (engine::GameObject* o = held.Get()) o->SetActive(true);
    heldBack_.clear();
}
