/*
 * Button presses, the hammer throw, the panels and the end of the level are carried out here. An
 * ending is claimed once through ClaimOutcome, then shown at once by CompleteLevel or FailLevel,
 * or later through the events whose listeners Awake adds. Those two methods do not check the claim
 * themselves, so a new caller has to claim first. Time scale is shared state: Pause, FailLevel and
 * a mode 0 completion set it to 0, and Resume, Restart, Home and the continue button set it back
 * to 1.
 */
#include "game/level/UIManager.h"

#include <initializer_list>
#include <string>

#include "game/ads/AdManager.h"
#include "game/audio/GameSounds.h"
#include "game/audio/SoundManager.h"
#include "game/level/DoorsOpen.h"
#include "game/level/GamePlayHandler.h"
#include "game/level/LevelObjects.h"
#include "game/level/LevelsManager.h"
#include "game/menus/LevelCompleteHandler.h"
#include "game/menus/LevelFailedHandler.h"
#include "game/menus/PausePanelHandler.h"
#include "game/state/GameManagerScript.h"
#include "game/state/MenuServices.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/RenderSettings.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/tween/Tweens.h"

HH_REGISTER_COMPONENT(UIManager);

namespace {

bool OneOf(int value, std::initializer_list<int> set) {
    for (int v : set)
        if (v == value) return true;
    return false;
}

// Every in-level design event is its literal followed by the level index.
void SendLevelEvent(const char* literal) {
    MenuServices::SendDesignEvent(literal + std::to_string(GamePlayHandler::LevelIndex()));
}

// Without a SoundManager, or without its effects source, this does nothing and logs nothing.
void StopEffects(engine::Engine& engine) {
    if (SoundManager* sound = Singleton<SoundManager>::Instance(engine); sound && sound->_FGAudioSource)
        sound->_FGAudioSource->Stop();
}

// An empty reference and an object without DoorsOpen both end in a logged error and a normal
// return, so a missing Door1 does not keep OnClickLevel1OpenDoorBtn from going on to Door2.
void OpenDoor(const engine::Ref<engine::GameObject>& door, const char* what) {
    DoorsOpen* opener = door ? door->GetComponent<DoorsOpen>() : nullptr;
    if (opener)
        opener->DoorOpen();
    else
        engine::Debug::LogError(std::string("UIManager: ") + what + " of LevelsManager needs a DoorsOpen component");
}

// The caller names the handler type that sits on its panel. The panel is not switched on here:
// callers do that with SetActive just before.
template <class Handler>
void OpenPanelOn(const engine::Ref<engine::GameObject>& panel) {
    Handler* handler = panel ? panel->GetComponent<Handler>() : nullptr;
    if (handler)
        handler->OpenPanel();
    else
        engine::Debug::LogError("UIManager: a result or pause panel has no handler to open it");
}

// The handler is looked up afresh on each call and its absence is logged here, so callers need
// only a null check.
GamePlayHandler* Handler() {
    GamePlayHandler* handler = GamePlayHandler::instance.Get();
    if (!handler) engine::Debug::LogError("UIManager: the scene has no GamePlayHandler");
    return handler;
}

}  // namespace

// ResetThrow is also named as a string in the Invoke call of Throw_, so renaming it means changing
// both places.
void UIManager::Describe(engine::TypeInfo<UIManager>& t) {
    t.field(HH_MEMBER(PickBtn))
        .field(HH_MEMBER(actionButton))
        .field(HH_MEMBER(hammerTrigger))
        .field(HH_MEMBER(objectToThrow))
        .field(HH_MEMBER(readyToThrow))
        .field(HH_MEMBER(attackPoint))
        .field(HH_MEMBER(cam))
        .field(HH_MEMBER(throwForce))
        .field(HH_MEMBER(throwUpwardForce))
        .field(HH_MEMBER(throwCooldown))
        .field(HH_MEMBER(totalThrows))
        .field(HH_MEMBER(throwing))
        .field(HH_MEMBER(PausePanel))
        .field(HH_MEMBER(LevelFailedPanel))
        .field(HH_MEMBER(LevelCompletePanel))
        .field(HH_MEMBER(EndFadeInPanel))
        .field(HH_MEMBER(BloodImg))
        .field(HH_MEMBER(OpenDrawerBtn))
        .field(HH_MEMBER(SafeBtn))
        .field(HH_MEMBER(CodePanel))
        .field(HH_MEMBER(Level1OpenDoorBtn))
        .field(HH_MEMBER(PlayHud))
        .field(HH_MEMBER(OnLevelComplete))
        .field(HH_MEMBER(OnLevelFailed))
        .method(HH_MEMBER(OnClickPickBtn))
        .method(HH_MEMBER_AS_IS(Throw_))
        .method(HH_MEMBER(ResetThrow))
        .method(HH_MEMBER(OnClickDrawerOpneBtn))
        .method(HH_MEMBER(OnClickSafeBtn))
        .method(HH_MEMBER(OnClickLevel1OpenDoorBtn))
        .method(HH_MEMBER(OnClickClose))
        .method(HH_MEMBER(ActiveBloodImg))
        .method(HH_MEMBER(HideBanner))
        .method(HH_MEMBER(ShowBanner))
        .method(HH_MEMBER(DisAblePlayer))
        .method(HH_MEMBER(LevelCOmplete))
        .method(HH_MEMBER(LevelFailed))
        .method(HH_MEMBER(Pause))
        .method(HH_MEMBER(Resume))
        .method(HH_MEMBER(Restart))
        .method(HH_MEMBER(Home))
        .method(HH_MEMBER(onClickContinueBtn));
}

void UIManager::SetActive(const engine::Ref<engine::GameObject>& object, bool active) const {
    LevelObjects::SetActive(*this, object, active);
}

void UIManager::Awake() {
    MenuServices::SendDesignEvent("Gameplay:LevelStarted:Level_" + std::to_string(GamePlayHandler::LevelIndex()));
    instance = this;
    // The event only begins the ending: controls go and the sound plays at once, while the panel
    // waits for CompleteLevel at the end of the coroutine.
    OnLevelComplete.AddListener([this] {
        StartCoroutine(DelayInLevelComplete());
        if (GamePlayHandler* handler = Handler()) SetActive(handler->PlayerControls, false);
        GameSounds::PlayEffect(engine(), &AudioClipsSource::LevelSuccessClip);
    });
    // A failure raised this way hides the whole HUD at once, not just the controls, and the failed
    // panel follows after the coroutine's wait.
    OnLevelFailed.AddListener([this] {
        StartCoroutine(DelayInLevelFailed());
        HideHud();
        GameSounds::PlayEffect(engine(), &AudioClipsSource::LevelFailedClip);
    });
}

// Asking does not claim anything; the cause serves only for the log line when the level has
// already ended.
bool UIManager::OutcomeOpen(std::string_view cause) const {
    if (outcomeClaimed_) engine::Debug::Log("Level already ended: " + std::string(cause) + " ignored");
    return !outcomeClaimed_;
}

// The first caller gets true and owns the ending; later ones get false and must leave the level as
// it is. If the exit is claimed and a catch follows a moment later, the catch is refused and the
// completion stands.
bool UIManager::ClaimOutcome(std::string_view cause) {
    if (!OutcomeOpen(cause)) return false;
    outcomeClaimed_ = true;
    // A level that has ended runs no clock: it would stay on screen and fail a level already over.
    StopCountdown();
    return true;
}

// Claims a failure whose panel is still to come. The second flag is what lets LevelFailed through
// afterwards, since by then its own claim would be refused.
bool UIManager::ClaimFailureDue(std::string_view cause) {
    if (!ClaimOutcome(cause)) return false;
    failureDue_ = true;
    HideHud();  // the catch plays now; the failed panel comes after it
    return true;
}

void UIManager::StopCountdown() const {
    if (GamePlayHandler* handler = Handler()) {
        SetActive(handler->GameTimer, false);
        SetActive(handler->TimerImg, false);
        SetActive(handler->TimerText, false);
    }
}

// ---- actions ------------------------------------------------------------------------------------

void UIManager::OnClickPickBtn() {
    engine::Debug::Log("Button Clicked");
    GamePlayHandler* handler = Handler();
    if (handler) {
        handler->DisablePickables();
        handler->ActiveObjectiveAfterPick();
    }
    SetActive(PickBtn, false);
    const int mode = GamePlayHandler::Mode();
    const int level = GamePlayHandler::LevelIndex();
    // In the listed levels the pick-up itself is what brings up the end point; in the other levels
    // of this mode no end point is asked for here. Levels are compared as indexes, and 0 is a
    // valid one.
    if (mode == 0 && OneOf(level, {4, 7, 10, 14, 15, 16, 18}) && handler) handler->ActiveEndPoint();
    if (mode == 1) {
        if (OneOf(level, {2, 5, 9}) && handler) handler->ActiveEndPoint();
        // Level 0 of this mode is handled apart: its end point is held by LevelsManager rather
        // than by the handler, and the hammer trigger is switched on along with it.
        if (level == 0) {
            if (LevelsManager* props = LevelsManager::instance.Get())
                LevelObjects::SetActive(*props, props->Level1EndPoint, true);
            SetActive(hammerTrigger, true);
        }
    }
}

// Takes the object out of its parent at the same place and facing, gives it to the physics and
// pushes it along the camera's view. The stored "Throw" value and the button are dealt with before
// the object is looked up.
void UIManager::Throw_() {
    engine().Get<engine::PlayerPrefs>().SetInt("Throw", 1);
    SetActive(actionButton, false);
    SetActive(objectToThrow, true);
    throwing = true;
    engine::GameObject* thrown = Require(objectToThrow);
    if (!thrown) return;
    engine::Debug::Log("object to throw " + thrown->name + " (GameObject)");
    readyToThrow = false;
    // Out of the hand where it is, under its new name.
    const glm::vec3 position = thrown->transform().position();
    const glm::quat rotation = thrown->transform().rotation();
    // The world pose is read before the parent is dropped and written back after, so the flight
    // starts where the hand held the object, whatever the change of parent does to its local pose.
    thrown->transform().SetParent(nullptr);
    thrown->transform().SetPosition(position);
    thrown->transform().SetRotation(rotation);
    // On an object with a ThrownHammer the old name comes back when the throw ends.
    thrown->name = "throw";
    thrown->SetActive(true);
    engine::Rigidbody* body = thrown->GetComponent<engine::Rigidbody>();
    const engine::Transform* view = Require(cam);
    if (!body || !view) {
        if (!body) engine::Debug::LogError("UIManager: objectToThrow '" + thrown->Path() + "' has no Rigidbody");
        return;
    }
    // This has to come before the impulses, because a kinematic body does not respond to forces.
    body->SetIsKinematic(false);
    glm::vec3 direction = view->forward();
    engine::RaycastHit hit;
    // The ray reaches only 1 unit ahead; with nothing that near, the throw goes straight along the
    // view.
    if (engine::Physics::Raycast(engine(), view->position(), view->forward(), 1.0f, hit))
        if (const engine::Transform* aim = Require(attackPoint))
            direction = glm::normalize(aim->position() - hit.point);
    const glm::vec3 up = transform().up();
    body->AddForce(direction * throwForce + up * throwUpwardForce, engine::ForceMode::Impulse);
    body->SetUseGravity(true);
    body->AddForce(direction * throwForce - up * throwUpwardForce, engine::ForceMode::Impulse);
    // Reached only once the push has been given; a return above for a missing body or camera
    // leaves the count alone.
    --totalThrows;
    Invoke("ResetThrow", throwCooldown);
}

// Throw_ schedules this by name, `throwCooldown` after a throw.
void UIManager::ResetThrow() {
    readyToThrow = true;
}

// Starts the drawer's scare: the countdown and the shaking camera come on, the bats come out and
// the safe button is offered. OnClickSafeBtn is its counterpart and takes back the countdown, the
// camera and the bats, so anything added here that should end with the scare needs its opposite
// there.
void UIManager::OnClickDrawerOpneBtn() {
    SetActive(OpenDrawerBtn, false);
    GamePlayHandler* handler = Handler();
    if (handler) {
        SetActive(handler->GameTimer, true);
        SetActive(handler->TimerImg, true);
        SetActive(handler->TimerText, true);
        if (engine::Camera* shake = Require(handler->PlayerShakeCam)) shake->SetEnabled(true);
    }
    GameSounds::PlayEffect(engine(), &AudioClipsSource::BatsSound);
    LevelsManager* props = LevelsManager::instance.Get();
    if (!props) {
        engine::Debug::LogError("UIManager: the scene has no LevelsManager with the drawer");
        return;
    }
    OpenDoor(props->Drawer, "Drawer");
    LevelObjects::SetActive(*props, props->DrawerBats1, true);
    LevelObjects::SetActive(*props, props->DrawerBats2, true);
    LevelObjects::SetActive(*props, props->DrawerBats3, true);
    SetActive(SafeBtn, true);
    // OnClickSafeBtn does not switch this collider on again, so ending the scare leaves the opened
    // drawer without it.
    LevelObjects::EnableBoxCollider(*props, props->Drawer, false);
}

// The countdown goes first, then the effects source falls silent and the camera and bats go off.
// Handler and LevelsManager are checked separately, so one being absent does not keep the other's
// part from being put away.
void UIManager::OnClickSafeBtn() {
    GamePlayHandler* handler = Handler();
    if (handler) {
        SetActive(handler->GameTimer, false);
        SetActive(handler->TimerImg, false);
        SetActive(handler->TimerText, false);
    }
    StopEffects(engine());
    if (handler)
        if (engine::Camera* shake = Require(handler->PlayerShakeCam)) shake->SetEnabled(false);
    if (LevelsManager* props = LevelsManager::instance.Get()) {
        LevelObjects::SetActive(*props, props->DrawerBats1, false);
        LevelObjects::SetActive(*props, props->DrawerBats2, false);
        LevelObjects::SetActive(*props, props->DrawerBats3, false);
    }
    SetActive(SafeBtn, false);
}

void UIManager::OnClickLevel1OpenDoorBtn() {
    SetActive(Level1OpenDoorBtn, false);
    LevelsManager* props = LevelsManager::instance.Get();
    if (!props) {
        engine::Debug::LogError("UIManager: the scene has no LevelsManager with the first level's doors");
        return;
    }
    OpenDoor(props->Door1, "Door1");
    OpenDoor(props->Door2, "Door2");
}

void UIManager::OnClickClose() {
    SetActive(CodePanel, false);
    if (GamePlayHandler* handler = Handler()) SetActive(handler->ObjectivePanel, true);
}

void UIManager::ActiveBloodImg() {
    SetActive(BloodImg, false);
}

engine::Coroutine UIManager::BloodImageOff() {
    co_await engine::WaitForSeconds{1.5f};
    SetActive(BloodImg, false);
}

// Used both by the failure event and by ClaimFailureDue. It only switches things off, so running
// it twice for one ending does no harm. The player's controls are not taken from `PlayHud` but
// from the handler.
void UIManager::HideHud() {
    for (const auto& part : PlayHud) SetActive(part, false);
    if (GamePlayHandler* handler = Handler()) SetActive(handler->PlayerControls, false);
    MenuServices::Ads(&AdManager::HideSmallBanner);
}

void UIManager::HideBanner() {
    MenuServices::Ads(&AdManager::HideMediumBanner);
}
void UIManager::ShowBanner() {
    MenuServices::Ads(&AdManager::ShowMediumBanner);
}

// ---- outcome ------------------------------------------------------------------------------------

engine::Coroutine UIManager::DelayInLevelComplete() {
    // RaiseLevelComplete claims the outcome before the event that starts this wait, so the end has
    // to be CompleteLevel itself: LevelCOmplete would find the outcome taken and only log.
    co_await engine::WaitForSeconds{20.0f};
    CompleteLevel();
}

engine::Coroutine UIManager::DelayInLevelFailed() {
    // Ends in FailLevel directly, so the panel comes whether or not the outcome was claimed before
    // the event.
    co_await engine::WaitForSeconds{10.0f};
    FailLevel();
}

void UIManager::DisAblePlayer() {
    if (GamePlayHandler* handler = Handler()) {
        SetActive(handler->Player, false);
        SetActive(handler->PlayerControls, false);
    }
}

// For an ending without a wait: claim and panel come in the same call. Called again, or after a
// failure was claimed, it only logs.
void UIManager::LevelCOmplete() {
    if (ClaimOutcome("LevelCOmplete")) CompleteLevel();
}

// Two ways lead in. After ClaimFailureDue the outcome is already taken, so the due flag lets this
// one call through and is cleared; a second call then falls to ClaimOutcome and is refused.
// Without a due failure the call has to win the claim itself, as when it comes with no catch
// before it.
void UIManager::LevelFailed() {
    if (failureDue_) {
        failureDue_ = false;
        FailLevel();
    } else if (ClaimOutcome("LevelFailed")) {
        FailLevel();
    }
}

// Carries out a completion already claimed: panel up, player off, progress stored. Callers reach
// it once per claim, at once from LevelCOmplete or after the wait from DelayInLevelComplete.
void UIManager::CompleteLevel() {
    engine().Get<engine::RenderSettings>().fog = false;
    GameSounds::PlayEffect(engine(), &AudioClipsSource::LevelSuccessClip);
    MenuServices::Ads(&AdManager::ShowInterstitalAd);
    SetActive(LevelCompletePanel, true);
    DisAblePlayer();
    OpenPanelOn<LevelCompleteHandler>(LevelCompletePanel);
    if (GamePlayHandler::Mode() == 0) {
        const int level = GamePlayHandler::LevelIndex();
        // Progress only goes up: with 5 stored, finishing level 3 changes nothing and finishing
        // level 6 stores 6. Finishing level 0 writes nothing, since 0 is also the default.
        if (level > engine().Get<engine::PlayerPrefs>().GetInt("LevelsCompletedMode1", 0)) {
            engine().Get<engine::PlayerPrefs>().SetInt("LevelsCompletedMode1", level);
            engine().Get<engine::PlayerPrefs>().Save();  // progress must survive a kill, not wait for a quit
        }
        // Only mode 0 stops time behind the complete panel; in other modes this method leaves the
        // time scale as it was.
        time().timeScale = 0.0f;
    }
    MenuServices::Ads(&AdManager::ShowMediumBanner);
}

// Clears the play away before the failed panel opens: player, safe button, effects, countdown,
// objective and blood image. Everything it hides may already be hidden, so it works the same after
// a catch, after the event's wait or straight from LevelFailed.
void UIManager::FailLevel() {
    DisAblePlayer();
    SetActive(SafeBtn, false);
    StopEffects(engine());
    // ClaimOutcome stops the countdown too, but DelayInLevelFailed comes here without claiming, so
    // it is stopped again.
    StopCountdown();
    GamePlayHandler* handler = Handler();
    if (handler) {
        SetActive(handler->PlayerControls, false);
        SetActive(handler->Player, false);
        SetActive(handler->ObjectivePanel, false);
    }
    SetActive(BloodImg, false);
    MenuServices::Ads(&AdManager::ShowInterstitalAd);
    SendLevelEvent("GamePlay:LevelFailed:Level_");
    SetActive(LevelFailedPanel, true);
    OpenPanelOn<LevelFailedHandler>(LevelFailedPanel);
    // Game time stays stopped until a button such as Restart or Home sets it running again.
    time().timeScale = 0.0f;
    GameSounds::PlayEffect(engine(), &AudioClipsSource::LevelFailedClip);
    // Follows the time scale, as every tween does by default: in the failed level's pause it stands still.
    if (handler)
        if (engine::GameObject* view = Require(handler->PlayerCam))
            engine::Tweens::ShakePosition(view->transform(), 2.0f, 1.0f, 10, 90.0f, false, true);
    MenuServices::Ads(&AdManager::ShowMediumBanner);
}

// ---- pause and the way out ----------------------------------------------------------------------

void UIManager::Pause() {
    // Stopped first, so the level already stands still when the ad and the panel are asked for.
    time().timeScale = 0.0f;
    if (GamePlayHandler* handler = Handler()) SetActive(handler->PlayerControls, false);
    MenuServices::Ads(&AdManager::ShowInterstitalAd);
    SendLevelEvent("GamePlay:LevelPaused:Level_");
    SetActive(PausePanel, true);
    OpenPanelOn<PausePanelHandler>(PausePanel);
    MenuServices::Ads(&AdManager::ShowMediumBanner);
    GameSounds::PlayEffect(engine(), &AudioClipsSource::GenericButtonClip);
}

void UIManager::Resume() {
    // Sets the scale to 1 whatever it was before the pause, so a slowed level would come back at
    // full speed.
    time().timeScale = 1.0f;
    SendLevelEvent("GamePlay:LevelResumed:Level_");
    if (PausePanelHandler* pause = PausePanel ? PausePanel->GetComponent<PausePanelHandler>() : nullptr)
        pause->ClosePanel();
    else
        engine::Debug::LogError("UIManager: PausePanel has no PausePanelHandler to close it");
    GameSounds::PlayEffect(engine(), &AudioClipsSource::GenericButtonClip);
}

// Only reads the flag; each button sets it itself, because the continue button does so only when
// it really changes the scene.
bool UIManager::AlreadyLeft(std::string_view button) const {
    if (left_) engine::Debug::Log("Level already left: " + std::string(button) + " ignored");
    return left_;
}

// Home and Restart leave once per level load: a second finger (or the other button in the same
// frame) would send the event twice, ask for more interstitials and, for Home, report level 0.
void UIManager::Restart() {
    if (AlreadyLeft("Restart")) return;
    left_ = true;
    time().timeScale = 1.0f;
    SendLevelEvent("GamePlay:LevelRestart:Level_");
    // CurrentLevel is left as it is, so the same level is asked for again; the continue button
    // goes to the same scene but adds 1 first.
    if (GameManagerScript* game = MenuServices::Game()) game->ChangeScene("Loading");
    GameSounds::PlayEffect(engine(), &AudioClipsSource::GenericButtonClip);
    MenuServices::Ads(&AdManager::ShowInterstitalAd);
}

void UIManager::Home() {
    if (AlreadyLeft("Home")) return;
    left_ = true;
    MenuServices::Ads(&AdManager::ShowInterstitalAd);
    time().timeScale = 1.0f;
    // Sent before CurrentLevel is set to 0 below, so the event carries the level being left.
    SendLevelEvent("GamePlay:Clicked:Home_");
    GameManagerScript* game = MenuServices::Game();
    if (game) {
        game->ChangeScene("MainMenu");
        game->CurrentLevel = 0;
    }
    GameSounds::PlayEffect(engine(), &AudioClipsSource::GenericButtonClip);
}

// The claim comes before the event, so the listeners run for one ending only, and a cause that
// arrives after another outcome starts no second wait.
void UIManager::RaiseLevelComplete(std::string_view cause) {
    if (ClaimOutcome(cause)) OnLevelComplete.Invoke();
}

void UIManager::onClickContinueBtn() {
    // A second press before the next level loads (two fingers in one frame) would skip a level or
    // step past the last one; after the last level it would load level 1.
    if (continued_) {
        engine::Debug::Log("Continue already pressed: ignored");
        return;
    }
    if (AlreadyLeft("Continue")) return;
    // Kept apart from `left_` because a press on the last level changes no scene: this flag stops
    // a second press, while Home and Restart still answer.
    continued_ = true;
    time().timeScale = 1.0f;
    GameManagerScript* game = MenuServices::Game();
    if (!game) return;
    if (game->CurrentMode == 0 || game->CurrentMode == 1) {
        // If LastLevel gives 9, a press on level 8 moves to 9 and loads it, while a press on level
        // 9 loads nothing and sets the number back to 0.
        if (game->CurrentLevel >= GamePlayHandler::LastLevel(game->CurrentMode)) {
            // When the level was already completed the claim is refused here, so the event is not
            // raised and no second completion follows.
            RaiseLevelComplete("the continue button");
            game->CurrentLevel = 0;
        } else {
            game->CurrentLevel += 1;
            game->ChangeScene("Loading");
            // Set only on this path, where the scene really changes, so that Home or Restart in
            // the same frame is ignored.
            left_ = true;
        }
        engine::Debug::Log("Loading Next Level");
        GameSounds::PlayEffect(engine(), &AudioClipsSource::PlayButtonClick);
    }
}
