#include "game/menus/PausePanelHandler.h"

#include "game/menus/MenuTweens.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/tween/Tweens.h"

HH_REGISTER_COMPONENT(PausePanelHandler);

using engine::Ease;

namespace {

// The level's on-screen controls, which are switched off (so not findable as active) while paused.
engine::GameObject* PlayerControls() {
    engine::GameObject* found = nullptr;
    engine::Engine::Current().ForEachObject([&](engine::GameObject& o) {
        if (!found && !o.destroying() && o.name == "PlayerControls") found = &o;
    });
    return found;
}

}  // namespace

void PausePanelHandler::Describe(engine::TypeInfo<PausePanelHandler>& t) {
    t.field("FG", &PausePanelHandler::FG)
        .field("Restart", &PausePanelHandler::Restart)
        .field("Resume", &PausePanelHandler::Resume)
        .field("Home", &PausePanelHandler::Home)
        .method("OpenPanel", &PausePanelHandler::OpenPanel)
        .method("ClosePanel", &PausePanelHandler::ClosePanel);
}

void PausePanelHandler::OpenPanel() {
    MenuTweens::Chain(*this,
                      {{FG, "FG", 1.0f, Ease::OutFlash},
                       {Resume, "Resume", 1.0f, Ease::OutFlash},
                       {Restart, "Restart", 1.0f, Ease::OutFlash},
                       {Home, "Home", 1.0f, Ease::OutFlash}},
                      [this] { MenuTweens::Pulse(*this, Resume, "Resume", 1.1f, 0.2f); });
}

void PausePanelHandler::ClosePanel() {
    if (Resume) engine::Tweens::Kill(Resume->transform());
    MenuTweens::Chain(*this,
                      {{Home, "Home", 0.0f, Ease::InFlash},
                       {Restart, "Restart", 0.0f, Ease::InFlash},
                       {Resume, "Resume", 0.0f, Ease::InFlash},
                       {FG, "FG", 0.0f, Ease::InFlash}},
                      [this] { FinishResume(); });
}

void PausePanelHandler::FinishResume() {
    engine::Time::timeScale = 1.0f;
    if (engine::GameObject* controls = PlayerControls())
        controls->SetActive(true);
    else
        engine::Debug::LogError("PausePanelHandler: no PlayerControls object in the loaded scenes to switch back on");
    gameObject().SetActive(false);
}
