/*
 * Runs the pause panel as two tween chains over the same four elements. OpenPanel's chain ends by
 * starting an endless pulse on Resume, and ClosePanel's chain ends in FinishResume, which gives
 * the game back to the player. Nothing here sets the panel active or stops time, so the caller
 * does both.
 */
#include "game/menus/PausePanelHandler.h"

#include "game/level/GamePlayHandler.h"
#include "game/level/UIManager.h"
#include "game/menus/MenuTweens.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/tween/Tweens.h"

HH_REGISTER_COMPONENT(PausePanelHandler);

using engine::Ease;

void PausePanelHandler::Describe(engine::TypeInfo<PausePanelHandler>& t) {
    t.field(HH_MEMBER(FG))
        .field(HH_MEMBER(Restart))
        .field(HH_MEMBER(Resume))
        .field(HH_MEMBER(Home))
        .method(HH_MEMBER(OpenPanel))
        .method(HH_MEMBER(ClosePanel));
}

void PausePanelHandler::OpenPanel() {
    MenuTweens::Chain(*this,
                      {{FG, 1.0f, Ease::OutFlash},
                       {Resume, 1.0f, Ease::OutFlash},
                       {Restart, 1.0f, Ease::OutFlash},
                       {Home, 1.0f, Ease::OutFlash}},
                      [this] { MenuTweens::Pulse(*this, Resume, 1.1f, 0.2f); });
}

void PausePanelHandler::ClosePanel() {
    // The pulse never ends by itself, so it is killed first; otherwise it would go on scaling
    // Resume against the chain that shrinks it to 0.
    if (Resume) engine::Tweens::Kill(Resume->transform());
    MenuTweens::Chain(*this,
                      {{Home, 0.0f, Ease::InFlash},
                       {Restart, 0.0f, Ease::InFlash},
                       {Resume, 0.0f, Ease::InFlash},
                       {FG, 0.0f, Ease::InFlash}},
                      [this] { FinishResume(); });
}

void PausePanelHandler::FinishResume() {
    // Runs only after the last shrink, so play stays stopped while the panel is still visible. The
    // chain ignores the time scale and therefore needs no running clock.
    time().timeScale = 1.0f;
    const GamePlayHandler* handler = GamePlayHandler::instance.Get();
    if (engine::GameObject* controls = handler ? handler->PlayerControls.Get() : nullptr)
        controls->SetActive(true);
    else
        engine::Debug::LogError("PausePanelHandler: no GamePlayHandler with PlayerControls to switch back on");
    const UIManager* ui = UIManager::instance.Get();
    if (engine::GameObject* panel = ui ? ui->PausePanel.Get() : nullptr)
        panel->SetActive(false);
    else
        engine::Debug::LogError("PausePanelHandler: no UIManager with the PausePanel to close");
}
