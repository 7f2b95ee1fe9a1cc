/*
 * Reacts to the tagged trigger volumes the player enters and leaves: it shows or hides buttons and
 * panels, opens doors, plays sounds, and ends the level at a fire or the end point. Both endings
 * must first win the claim from UIManager. Reaching the end point either starts a fade that leads
 * on to the closing cut-scene, or, on a mode's last level, starts that cut-scene and reports
 * completion at once.
 */
#include "game/level/PlayerManager.h"

#include <string>

#include "game/audio/GameSounds.h"
#include "game/level/DoorsOpen.h"
#include "game/level/GamePlayHandler.h"
#include "game/level/LevelObjects.h"
#include "game/level/LevelsManager.h"
#include "game/level/Noises.h"
#include "game/level/UIManager.h"
#include "game/state/MenuServices.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(PlayerManager);

namespace {

// Pairs a zone's tag with the clip slot it plays, so a further one-shot sound zone needs only a
// row in the table below.
struct SoundZone {
    const char* tag;
    GameSounds::Slot clip;
};

// Volumes that play their sound once and go.
constexpr SoundZone kTraps[] = {
    {"Trap1", &AudioClipsSource::Trap1},           {"Trap2", &AudioClipsSource::Trap2},
    {"Mode2Trap1", &AudioClipsSource::Mode2Trap1}, {"Mode2Trap2", &AudioClipsSource::Mode2Trap2},
    {"Mode2Trap3", &AudioClipsSource::Mode2Trap3}, {"Mode2Trap4", &AudioClipsSource::Mode2Trap4},
    {"Mode2Trap5", &AudioClipsSource::Mode2Trap5},
};

}  // namespace

void PlayerManager::Describe(engine::TypeInfo<PlayerManager>& t) {
    t.field(HH_MEMBER(playerHammer));
}

// Each tag is tested on its own rather than in an else chain, and an unknown tag does nothing.
// Both scene managers are checked here, before anything uses them, because ReachEndPoint
// dereferences them unchecked.
void PlayerManager::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& zone = other.gameObject();
    UIManager* ui = UIManager::instance.Get();
    GamePlayHandler* handler = GamePlayHandler::instance.Get();
    if (!ui || !handler) {
        engine::Debug::LogError("PlayerManager: the scene needs its UIManager and GamePlayHandler");
        return;
    }
    if (zone.CompareTag("EndPoint")) ReachEndPoint();
    if (zone.CompareTag("Pickup")) {
        engine::Debug::Log("Picking up Object");
        LevelObjects::SetActive(*ui, ui->PickBtn, true);
    }
    if (zone.CompareTag("Door")) {
        if (DoorsOpen* door = zone.GetComponent<DoorsOpen>()) {
            // A shut door the player opens is heard round about; one that stands open is not.
            if (!door->opened())
                engine().Get<Noises>().Make(zone.transform().position() + glm::vec3(0.0f, 1.2f, 0.0f),
                                            Noises::kDoorOpened);
            // Comes after the opened() test above, which has to see the door as it was before this
            // touch.
            door->DoorOpen();
        } else
            engine::Debug::LogError("PlayerManager: the door '" + zone.Path() + "' has no DoorsOpen");
    }
    // The tag is tested first, so touching any other zone never claims the outcome. A refused
    // claim skips the scream, the failure event and the hiding of the zone.
    if (zone.CompareTag("Fire") && ui->ClaimOutcome("fire")) {
        engine::Debug::Log("PlayerDied");
        GameSounds::PlayEffect(engine(), &AudioClipsSource::PlayerScream);
        ui->OnLevelFailed.Invoke();
        zone.SetActive(false);
    }
    if (zone.CompareTag("LockDoor")) GameSounds::PlayEffect(engine(), &AudioClipsSource::DoorLocked);
    for (const SoundZone& trap : kTraps) {
        if (!zone.CompareTag(trap.tag)) continue;
        GameSounds::PlayEffect(engine(), trap.clip);
        // Switched off after its sound, so walking back through does not play it again.
        zone.SetActive(false);
    }
    if (zone.CompareTag("Drawer")) LevelObjects::SetActive(*ui, ui->OpenDrawerBtn, true);
    // The code panel and the objective panel trade places here; OnTriggerExit swaps them back.
    if (zone.CompareTag("Safe")) {
        LevelObjects::SetActive(*ui, ui->CodePanel, true);
        LevelObjects::SetActive(*handler, handler->ObjectivePanel, false);
    }
    // The hammer in the world disappears as the player's own one appears, together with the action
    // button.
    if (zone.CompareTag("Hammer")) {
        LevelObjects::SetActive(*ui, ui->actionButton, true);
        zone.SetActive(false);
        LevelObjects::SetActive(*this, playerHammer, true);
    }
}

// Needs both manager instances to be set, which OnTriggerEnter has checked. The claim comes before
// every other effect, so a level whose outcome is already taken is left untouched.
void PlayerManager::ReachEndPoint() {
    UIManager& ui = *UIManager::instance;
    GamePlayHandler& handler = *GamePlayHandler::instance;
    if (!ui.ClaimOutcome("the end point")) return;
    // Both figures are optional in a level's record, so an empty reference is passed over without
    // an error.
    if (const Levels* record = handler.CurrentLevel()) {
        LevelObjects::SetActiveIfPresent(record->Nun, false);
        LevelObjects::SetActiveIfPresent(record->ScaryNurse, false);
    }
    const int mode = GamePlayHandler::Mode();
    const int level = GamePlayHandler::LevelIndex();
    const int last = GamePlayHandler::LastLevel(mode);
    if (mode != 0 && mode != 1) return;
    if (mode == 1) LevelObjects::SetActive(handler, handler.PlayerControls, false);
    // In mode 0 the last level is 19, so 0 to 18 take the fade and 19 completes the mode; in mode
    // 1 the split is 0 to 8 and 9.
    if (level <= last - 1) {
        LevelObjects::SetActive(ui, ui.EndFadeInPanel, true);
        StartCoroutine(ActiveEndFadeInPanel());
        // Runs without waiting for the fade: the coroutine started above calls EndCinDelay only
        // after its 1.5 seconds.
        handler.ActiveEndBtn();
        if (mode == 1) MenuServices::SendDesignEvent("GamePlay:LevelCompleted:Level_" + std::to_string(level));
        engine::Debug::Log("LevelDone");
    } else if (level == last) {
        handler.EndCinDelay();
        ui.OnLevelComplete.Invoke();
    }
    // From here on only mode-1 props are cleared away, each on the levels that use it; a scene
    // without a LevelsManager skips this quietly.
    if (mode != 1) return;
    LevelsManager* props = LevelsManager::instance.Get();
    if (!props) return;
    if (level == 0) LevelObjects::SetActive(*props, props->NurseSitting, false);
    if (level == 4 || level == 5) LevelObjects::SetActive(*props, props->WomanCage, false);
    if (level == 6) LevelObjects::SetActive(*props, props->BehoshWoman, false);
    if (level == 9) LevelObjects::SetActive(*props, props->WoodHurdle, false);
}

engine::Coroutine PlayerManager::ActiveEndFadeInPanel() {
    co_await engine::WaitForSeconds{1.5f};
    if (UIManager* ui = UIManager::instance.Get()) LevelObjects::SetActive(*ui, ui->EndFadeInPanel, false);
    if (GamePlayHandler* handler = GamePlayHandler::instance.Get()) handler->EndCinDelay();
}

// Undoes only what lasts while the player stands in a zone: the pick and drawer buttons and the
// safe's panel. Doors, traps and the hammer have no exit step.
void PlayerManager::OnTriggerExit(engine::Collider& other) {
    const engine::GameObject& zone = other.gameObject();
    UIManager* ui = UIManager::instance.Get();
    GamePlayHandler* handler = GamePlayHandler::instance.Get();
    if (!ui || !handler) return;
    if (zone.CompareTag("Pickup")) {
        engine::Debug::Log("Picking up Object");
        LevelObjects::SetActive(*ui, ui->PickBtn, false);
    }
    if (zone.CompareTag("Drawer")) LevelObjects::SetActive(*ui, ui->OpenDrawerBtn, false);
    if (zone.CompareTag("Safe")) {
        LevelObjects::SetActive(*ui, ui->CodePanel, false);
        LevelObjects::SetActive(*handler, handler->ObjectivePanel, true);
    }
}
