#include "game/level/ControlsHint.h"

#include <algorithm>

#include "game/level/GamePlayHandler.h"
#include "game/level/Mover.h"
#include "platform/controls/ControlInput.h"
#include "platform/controls/PlayerControls.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

HH_REGISTER_COMPONENT(ControlsHint);

void ControlsHint::Describe(engine::TypeInfo<ControlsHint>& t) {
    auto positive = [](float v) { return v > 0.0f ? std::string() : "must be above 0"; };
    t.field(HH_MEMBER(controls))
        .field(HH_MEMBER(panel))
        .field(HH_MEMBER(text))
        .field(HH_MEMBER(touchText))
        .field(HH_MEMBER(keysText))
        .field(HH_MEMBER(showFor), positive)
        .field(HH_MEMBER(fadePerSecond), positive);
}

void ControlsHint::Start() {
    // The level this scene plays, read once: a scene being left must not take the next one's turn.
    // Only the first level of a mode whose player has never seen the hint shows it.
    shownKey_ = "ControlsShown" + std::to_string(GamePlayHandler::Mode());
    if (GamePlayHandler::LevelIndex() != 0 || engine().Get<engine::PlayerPrefs>().GetInt(shownKey_, 0) != 0)
        stage_ = Stage::Done;
}

bool ControlsHint::Playing() const {
    const engine::PlayerControls* c = controls.Get();
    return c && c->isActiveAndEnabled() && c->SeenThrough();
}

void ControlsHint::Update() {
    const bool playing = Playing();
    const float dt = time().unscaledDeltaTime;
    switch (stage_) {
        case Stage::Waiting:
            if (!playing) return;
            stage_ = Stage::Showing;
            left_ = showFor;
            if (engine::Image* back = panel.Get()) panelAlpha_ = back->color.a;
            if (engine::Text* label = text.Get())
                label->text = engine().Get<engine::ControlInput>().keyboard ? keysText : touchText;
            // Remembered as soon as it shows: a player who quits now has still seen it.
            engine().Get<engine::PlayerPrefs>().SetInt(shownKey_, 1);
            engine().Get<engine::PlayerPrefs>().Save();
            break;
        case Stage::Showing:
            // Counted in game time while the player has the controls: a pause, an ad or a panel holds it.
            if (playing) left_ -= time().deltaTime;
            break;
        case Stage::Done:
            return;
    }
    const float want = playing && left_ > 0.0f ? 1.0f : 0.0f;
    const float step = fadePerSecond * dt;
    shown_ = Mover::MoveTowards(shown_, want, step);
    if (left_ <= 0.0f && shown_ <= 0.0f) stage_ = Stage::Done;
    Apply();
}

void ControlsHint::Apply() {
    engine::Image* back = panel.Get();
    if (!back) return;
    back->gameObject().SetActive(shown_ > 0.0f);
    back->color.a = panelAlpha_ * shown_;
    if (engine::Text* label = text.Get()) label->color.a = shown_;
}
