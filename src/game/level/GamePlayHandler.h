#pragma once
// The level director of the gameplay scene: holds the level table, the player with its camera and
// touch controls, the end point, the objective panel, the cut-scenes and the countdown's objects.
// Its first frame brings the chosen level up; its operations and timed sequences are the building
// blocks the other level components call.
#include <vector>

#include "game/state/Levels.h"
#include "game/state/Modes.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Camera;
class Text;
template <class T>
class TypeInfo;
}  // namespace engine

class GamePlayHandler : public engine::Component {
public:
    static inline engine::Ref<GamePlayHandler> instance;

    std::vector<Modes> GameModes;
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::GameObject> PlayerCam;
    engine::Ref<engine::GameObject> PlayerControls;
    engine::Ref<engine::Camera> PlayerShakeCam;
    engine::Ref<engine::GameObject> EndPoint;
    engine::Ref<engine::GameObject> ObjectivePanel;
    engine::Ref<engine::Text> ObjectiveText;
    int index = 0;
    engine::Ref<engine::GameObject> DeathCin;
    int DeathCinTime = 0;
    engine::Ref<engine::GameObject> ContinueBtn;
    engine::Ref<engine::GameObject> ContinuePanel;
    engine::Ref<engine::GameObject> StartCinObj;
    int StartCinTime = 0;
    engine::Ref<engine::GameObject> StartCinObj2;
    int StartCinTime2 = 0;
    engine::Ref<engine::GameObject> GameTimer;
    engine::Ref<engine::GameObject> TimerText;
    engine::Ref<engine::GameObject> TimerImg;
    engine::Ref<engine::GameObject> hammer;
    engine::Ref<engine::GameObject> point;
    engine::Ref<engine::GameObject> hammerPixkUp;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    void ActiveEnv();
    void ActivePlayer();
    void ActiveObjective();
    // After the pick: the objective panel says what is left (the record's LevelObjectiveAfterPick),
    // so a goal already met does not stay on screen. Nothing changes for a level without one.
    void ActiveObjectiveAfterPick();
    void ActivePickables();
    void DisablePickables();
    void ActiveEndPoint();

    void StartCinDelay();
    void StartCinDelay2();
    void EndCinDelay();
    void ActiveEndBtn();

    engine::Coroutine ActiveLevel2();
    engine::Coroutine ActiveContinueBtn();
    engine::Coroutine ActiveDeathCin();
    // Starts ActiveDeathCin (for bindings in the scene, which take operations, not sequences).
    void PlayDeathCin();

    // The current level record, GameModes[CurrentMode].GameLevels[CurrentLevel]; null, with a
    // logged error, when there is no game state or its indices fall outside the table.
    const Levels* CurrentLevel() const;
    // CurrentMode and CurrentLevel of the game state (0 and 0, with a logged error, without one).
    static int Mode();
    static int LevelIndex();
    // A mode's last level (19 in mode 0, 9 in mode 1): its end leads to the level-complete panel.
    static int LastLevel(int mode) { return mode == 0 ? 19 : 9; }

    static void Describe(engine::TypeInfo<GamePlayHandler>& t);

private:
    // The level's bring-up, once no full-screen ad covers the screen: a level never starts unseen.
    engine::Coroutine BringUpWhenSeen();
    void BringUp();
    // While a full-screen ad covers a level that is still being played, its time stands still.
    void HoldUnderAds();
    engine::Coroutine ActiveStartCin();
    engine::Coroutine ActiveStartCinMode2();
    engine::Coroutine ActiveLevel();
    engine::Coroutine ActiveEndtCin();

    // The bring-up of a mode-0 level: start cut-scene, the level after 10 s.
    void StartMode0Level();
    // What a start cut-scene hides: the objective panel, the player, the controls, the end point.
    void HideForStartCin() const;
    // The first frame's bring-up of mode-1 levels 1 to 9.
    void BringUpMode1Level();
    void SetActive(const engine::Ref<engine::GameObject>& object, bool active) const;

    bool heldByAd_ = false;
    float scaleBeforeAd_ = 1.0f;
};
