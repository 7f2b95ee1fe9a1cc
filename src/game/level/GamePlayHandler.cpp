/*
 * Brings a level up from its record in GameModes, and offers the steps that later events use to
 * change objectives, items, the end point and cut-scenes. Awake hides the player, Start waits
 * until no full-screen ad is shown, and BringUp then picks a path by mode and level. The paths
 * share the same building blocks, which look the record up afresh through CurrentLevel. The timed
 * steps are coroutines and Invoke calls running side by side, so their delays have to fit
 * together. Update watches for ads throughout and freezes the time scale under them.
 */
#include "game/level/GamePlayHandler.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "game/ads/AdManager.h"
#include "game/level/LevelObjects.h"
#include "game/level/UIManager.h"
#include "game/state/GameManagerScript.h"
#include "game/state/MenuServices.h"
#include "platform/controls/ControlInput.h"
#include "platform/core/Camera.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/RenderSettings.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterBody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Text.h"

HH_REGISTER_COMPONENT(GamePlayHandler);

namespace {

bool OneOf(int value, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// Mode-0 levels whose end point only the pick button shows.
constexpr std::initializer_list<int> kMode0PickEndPoints = {4, 7, 10, 14, 15, 16, 18};

}  // namespace

void GamePlayHandler::Describe(engine::TypeInfo<GamePlayHandler>& t) {
    t.field(HH_MEMBER(GameModes), Modes::CheckTable)
        .field(HH_MEMBER(Player))
        .field(HH_MEMBER(PlayerCam))
        .field(HH_MEMBER(PlayerControls))
        .field(HH_MEMBER(PlayerShakeCam))
        .field(HH_MEMBER(EndPoint))
        .field(HH_MEMBER(ObjectivePanel))
        .field(HH_MEMBER(ObjectiveText))
        .field(HH_MEMBER(index))
        .field(HH_MEMBER(DeathCin))
        .field(HH_MEMBER(DeathCinTime))
        .field(HH_MEMBER(ContinueBtn))
        .field(HH_MEMBER(ContinuePanel))
        .field(HH_MEMBER(StartCinObj))
        .field(HH_MEMBER(StartCinTime))
        .field(HH_MEMBER(StartCinObj2))
        .field(HH_MEMBER(StartCinTime2))
        .field(HH_MEMBER(GameTimer))
        .field(HH_MEMBER(TimerText))
        .field(HH_MEMBER(TimerImg))
        .field(HH_MEMBER(hammer))
        .field(HH_MEMBER(point))
        .field(HH_MEMBER(hammerPixkUp))
        .method(HH_MEMBER(ActiveEnv))
        .method(HH_MEMBER(ActivePlayer))
        .method(HH_MEMBER(ActiveObjective))
        .method(HH_MEMBER(ActiveObjectiveAfterPick))
        .method(HH_MEMBER(ActivePickables))
        .method(HH_MEMBER(DisablePickables))
        .method(HH_MEMBER(ActiveEndPoint))
        .method(HH_MEMBER(StartCinDelay))
        .method(HH_MEMBER(StartCinDelay2))
        .method(HH_MEMBER(EndCinDelay))
        .method(HH_MEMBER(ActiveEndBtn))
        .method(HH_MEMBER(PlayDeathCin));
}

// With no game manager, Mode and LevelIndex both answer 0, so the bring-up follows the mode-0
// path, while CurrentLevel gives null and the record-based steps do nothing.
int GamePlayHandler::Mode() {
    const GameManagerScript* game = MenuServices::Game();
    return game ? game->CurrentMode : 0;
}

int GamePlayHandler::LevelIndex() {
    const GameManagerScript* game = MenuServices::Game();
    return game ? game->CurrentLevel : 0;
}

// Gives null silently when there is no game manager, and null with a logged error when the numbers
// are outside the table. The pointer leads into GameModes itself, so it holds only as long as that
// table is not resized.
const Levels* GamePlayHandler::CurrentLevel() const {
    const GameManagerScript* game = MenuServices::Game();
    if (!game) return nullptr;
    const int mode = game->CurrentMode;
    const int level = game->CurrentLevel;
    // The order of the tests matters: the mode is proved in range before it indexes GameModes for
    // its level count. With two modes, mode 2 stops at 2 >= 2 and the level list is not touched.
    if (mode < 0 || static_cast<std::size_t>(mode) >= GameModes.size() || level < 0 ||
        static_cast<std::size_t>(level) >= GameModes[static_cast<std::size_t>(mode)].GameLevels.size()) {
        engine::Debug::LogError("GamePlayHandler on '" + gameObject().Path() + "': the level table has no mode " +
                                std::to_string(mode) + " level " + std::to_string(level));
        return nullptr;
    }
    return &GameModes[static_cast<std::size_t>(mode)].GameLevels[static_cast<std::size_t>(level)];
}

void GamePlayHandler::SetActive(const engine::Ref<engine::GameObject>& object, bool active) const {
    LevelObjects::SetActive(*this, object, active);
}

// ---- engine steps -------------------------------------------------------------------------------

void GamePlayHandler::Awake() {
    engine::Debug::Log(std::to_string(Mode()) + "MyMode");
    // The first handler to wake keeps the shared instance while it is set; a later one does not
    // replace it.
    if (!instance) instance = this;
    if (const Levels* record = CurrentLevel()) {
        LevelObjects::SetActiveIfPresent(record->Nun, true);
        LevelObjects::SetActiveIfPresent(record->ScaryNurse, true);
    }
    // The player and its camera stay off until ActivePlayer has placed them at the level's spawn
    // point.
    SetActive(Player, false);
    SetActive(PlayerCam, false);
}

void GamePlayHandler::Start() {
    MenuServices::Ads(&AdManager::ShowSmallBanner);
    if (const Levels* record = CurrentLevel()) {
        LevelObjects::SetActiveIfPresent(record->Nun, true);
        LevelObjects::SetActiveIfPresent(record->ScaryNurse, true);
    }
    // Called here as well as in Update, so an ad already showing stops time before the bring-up
    // begins waiting. That wait counts frames, not seconds, and so is not stuck at a time scale of
    // 0.
    HoldUnderAds();
    StartCoroutine(BringUpWhenSeen());
}

void GamePlayHandler::Update() {
    HoldUnderAds();
}

// An ad that came up while the level loaded (the cold start's app-open ad, one shown on return to
// the game) would otherwise hide the start cut-scene, or the first seconds of play, under it.
engine::Coroutine GamePlayHandler::BringUpWhenSeen() {
    while (AdManager::FullScreenAdShown()) co_await engine::NextFrame{};
    BringUp();
}

// The app-open ad of a return to the game covers a running level as much as one at its start: the
// figures would hunt a player who cannot see them. A level that is over (its result panel's
// interstitial) or being left plays on as before.
void GamePlayHandler::HoldUnderAds() {
    const bool covered = AdManager::FullScreenAdShown();
    const UIManager* ui = UIManager::instance.Get();
    // A scale already at 0 is left alone, so a pause in force when the ad appears is not lifted
    // when it closes. Otherwise the old scale is kept and restored: 0.5 becomes 0 under the ad and
    // 0.5 again after it. heldByAd_ stops a second frame from overwriting the saved value with 0.
    if (!heldByAd_ && covered && time().timeScale > 0.0f && !(ui && ui->LevelOver())) {
        scaleBeforeAd_ = time().timeScale;
        time().timeScale = 0.0f;
        heldByAd_ = true;
    } else if (heldByAd_ && !covered) {
        time().timeScale = scaleBeforeAd_;
        heldByAd_ = false;
    }
}

// Mode 1 shows the end point at once on levels 1, 3, 4, 6, 7 and 8; level 0 shows it after its
// cut-scene, and levels 2 and 5 get none from this bring-up. Level 0 must stay out of that list,
// because StartCinDelay2 switches the end point off again.
void GamePlayHandler::BringUp() {
    const int mode = Mode();
    const int level = LevelIndex();
    if (mode == 1 && OneOf(level, {1, 3, 4, 6, 7, 8})) ActiveEndPoint();
    if (mode != 1) {
        StartMode0Level();
        return;
    }
    if (level != 0) {
        BringUpMode1Level();
        return;
    }
    StartCinDelay2();
    engine::Debug::Log("Firstlevel");
    StartCoroutine(ActiveLevel2());
}

void GamePlayHandler::BringUpMode1Level() {
    engine().Get<engine::ControlInput>().SetCursorLock(engine::CursorLockMode::None);
    if (ObjectiveText) ObjectiveText->text.clear();
    ActiveEnv();
    engine::Debug::Log("player active");
    // The surroundings come on first and the player follows a second later, while the objective
    // and items appear without that delay. Invoke finds its method by this string, so renaming
    // ActivePlayer means changing it too.
    Invoke("ActivePlayer", 1.0f);
    ActiveObjective();
    ActivePickables();
}

// Hides the play objects and starts the cut-scene before the 10 s waits begin. Level 5 is not in
// kMode0PickEndPoints, so its end point appears after 10 s; level 4 is in it and gets no such
// call.
void GamePlayHandler::StartMode0Level() {
    StartCinDelay();
    StartCoroutine(ActiveLevel());
    // The bring-up shows the items; the pick button shows the end point on its own levels only.
    if (!OneOf(LevelIndex(), kMode0PickEndPoints)) Invoke("ActiveEndPoint", 10.0f);
}

void GamePlayHandler::OnApplicationQuit() {
    engine().Get<engine::PlayerPrefs>().SetInt("Throw", 0);
}

// ---- level building blocks ----------------------------------------------------------------------

void GamePlayHandler::ActiveEnv() {
    if (const Levels* record = CurrentLevel()) LevelObjects::SetActiveIfPresent(record->CurrentEnv, true);
}

// Places the player while it is still switched off after a bring-up, so it first appears at the
// spawn point. The position goes to the transform and, where there is a CharacterBody, to that
// through Teleport as well. Without a spawn point the error is logged and the player comes on
// where it stands.
void GamePlayHandler::ActivePlayer() {
    engine().Get<engine::RenderSettings>().fog = true;
    const Levels* record = CurrentLevel();
    engine::GameObject* player = Player.Get();
    if (record && player) {
        if (const engine::Transform* spawn = record->PlayerPos.Get()) {
            player->transform().SetPosition(spawn->position());
            player->transform().SetRotation(spawn->rotation());
            if (engine::CharacterBody* body = player->GetComponent<engine::CharacterBody>())
                body->Teleport(spawn->position());
        } else {
            engine::Debug::LogError("GamePlayHandler: the level record has no PlayerPos");
        }
    }
    SetActive(Player, true);
    SetActive(PlayerCam, true);
    SetActive(PlayerControls, true);
}

// Appends to the text, so the bring-up paths clear it first; a second call without clearing would
// show the objective twice. ActiveObjectiveAfterPick replaces the text instead and needs no
// clearing. In both, a record without the matching text leaves the panel as it is.
void GamePlayHandler::ActiveObjective() {
    const Levels* record = CurrentLevel();
    if (!record || !record->LevelObjective) return;
    index = 0;
    if (engine::Text* text = ObjectiveText.Get())
        text->text += *record->LevelObjective;
    else
        engine::Debug::LogError("GamePlayHandler: ObjectiveText is not set");
    SetActive(ObjectivePanel, true);
}

void GamePlayHandler::ActiveObjectiveAfterPick() {
    const Levels* record = CurrentLevel();
    if (!record || !record->LevelObjectiveAfterPick) return;
    if (engine::Text* text = ObjectiveText.Get())
        text->text = *record->LevelObjectiveAfterPick;
    else
        engine::Debug::LogError("GamePlayHandler: ObjectiveText is not set");
    SetActive(ObjectivePanel, true);
}

void GamePlayHandler::ActivePickables() {
    if (const Levels* record = CurrentLevel())
        for (const auto& item : record->Pickables) SetActive(item, true);
}

void GamePlayHandler::DisablePickables() {
    if (const Levels* record = CurrentLevel())
        for (const auto& item : record->Pickables) SetActive(item, false);
}

// One end point object serves the levels and is moved to the current record's place before it is
// shown. If that place is missing, the error is logged and the object still comes on at its
// present position.
void GamePlayHandler::ActiveEndPoint() {
    const Levels* record = CurrentLevel();
    engine::GameObject* end = EndPoint.Get();
    if (record && end) {
        if (const engine::Transform* place = record->EndPointPos.Get()) {
            end->transform().SetPosition(place->position());
            end->transform().SetRotation(place->rotation());
        } else {
            engine::Debug::LogError("GamePlayHandler: the level record has no EndPointPos");
        }
    }
    SetActive(EndPoint, true);
}

// ---- sequences ----------------------------------------------------------------------------------

void GamePlayHandler::HideForStartCin() const {
    // Anything shown before this point goes dark for the cut-scene, so the level's own steps must
    // switch these objects on again after their wait.
    SetActive(ObjectivePanel, false);
    SetActive(Player, false);
    SetActive(PlayerControls, false);
    SetActive(EndPoint, false);
}

void GamePlayHandler::StartCinDelay() {
    HideForStartCin();
    StartCoroutine(ActiveStartCin());
}

void GamePlayHandler::StartCinDelay2() {
    HideForStartCin();
    StartCoroutine(ActiveStartCinMode2());
}

// Clears away the player, end point, objective and the record's figures before the end cut-scene
// starts. It does not show the continue button; that is ActiveEndBtn's separate coroutine.
void GamePlayHandler::EndCinDelay() {
    SetActive(Player, false);
    SetActive(PlayerControls, false);
    SetActive(EndPoint, false);
    SetActive(ObjectivePanel, false);
    if (const Levels* record = CurrentLevel()) {
        LevelObjects::SetActiveIfPresent(record->Nun, false);
        LevelObjects::SetActiveIfPresent(record->ScaryNurse, false);
    }
    StartCoroutine(ActiveEndtCin());
}

void GamePlayHandler::ActiveEndBtn() {
    StartCoroutine(ActiveContinueBtn());
}

void GamePlayHandler::PlayDeathCin() {
    StartCoroutine(ActiveDeathCin());
}

engine::Coroutine GamePlayHandler::ActiveStartCin() {
    SetActive(StartCinObj, true);
    co_await engine::WaitForSeconds{static_cast<float>(StartCinTime)};
    SetActive(StartCinObj, false);
}

engine::Coroutine GamePlayHandler::ActiveStartCinMode2() {
    SetActive(StartCinObj2, true);
    co_await engine::WaitForSeconds{static_cast<float>(StartCinTime2)};
    SetActive(StartCinObj2, false);
}

engine::Coroutine GamePlayHandler::ActiveLevel2() {
    // The same StartCinTime2 that ActiveStartCinMode2 waits for, so play begins about when the
    // cut-scene goes off: with 12, both resume after 12 s. Changing one wait alone would leave a
    // gap or an overlap.
    co_await engine::WaitForSeconds{static_cast<float>(StartCinTime2)};
    if (ObjectiveText) ObjectiveText->text.clear();
    engine().Get<engine::ControlInput>().SetCursorLock(engine::CursorLockMode::None);
    ActiveEnv();
    engine::Debug::Log("player active");
    ActivePlayer();
    ActiveObjective();
    ActiveEndPoint();
}

engine::Coroutine GamePlayHandler::ActiveLevel() {
    // A fixed wait that does not follow StartCinTime, so a longer or shorter cut-scene does not
    // move the moment play begins.
    co_await engine::WaitForSeconds{10.0f};
    if (ObjectiveText) ObjectiveText->text.clear();
    engine().Get<engine::ControlInput>().SetCursorLock(engine::CursorLockMode::None);
    ActiveEnv();
    engine::Debug::Log("active player");
    ActivePlayer();
    ActiveObjective();
    ActivePickables();
}

engine::Coroutine GamePlayHandler::ActiveEndtCin() {
    const Levels* record = CurrentLevel();
    // A level without an end cut-scene finishes here, before any wait.
    if (!record || !record->EndCinObj) co_return;
    record->EndCinObj->SetActive(true);
    co_await engine::WaitForSeconds{static_cast<float>(record->EndCinTime)};
    // A mode's last cut-scene holds its last picture until the level-complete panel opens over it;
    // switched off, it would leave the screen dark for the rest of the 20 s wait.
    if (LevelIndex() == LastLevel(Mode())) co_return;
    // The record is looked up again because the current level may have changed during the wait.
    if (const Levels* now = CurrentLevel(); now && now->EndCinObj) now->EndCinObj->SetActive(false);
}

engine::Coroutine GamePlayHandler::ActiveContinueBtn() {
    const Levels* record = CurrentLevel();
    // Waits for the same EndCinTime as the end cut-scene, so the button appears about when that
    // scene ends, provided both were started together. Without a record the wait is 0.
    co_await engine::WaitForSeconds{record ? static_cast<float>(record->EndCinTime) : 0.0f};
    SetActive(ContinuePanel, true);
    SetActive(ContinueBtn, true);
}

engine::Coroutine GamePlayHandler::ActiveDeathCin() {
    SetActive(ObjectivePanel, false);
    // Unlike the start cut-scenes, this object is still on when its coroutine ends.
    SetActive(DeathCin, true);
    if (const Levels* record = CurrentLevel()) LevelObjects::SetActiveIfPresent(record->Nun, false);
    co_await engine::WaitForSeconds{static_cast<float>(DeathCinTime)};
}
