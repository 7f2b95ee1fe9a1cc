#pragma once
// The in-level controller of the head-up display: the action buttons (pick, throw, drawer, safe,
// the first level's doors, the keypad's close), the blood overlay, the medium-banner switches,
// and the level's outcome: completion, failure, pause, resume, restart, home and continue.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Transform;
template <class T>
class TypeInfo;
}  // namespace engine

class UIManager : public engine::Component {
public:
    static inline engine::Ref<UIManager> instance;

    engine::Ref<engine::GameObject> PickBtn;
    engine::Ref<engine::GameObject> actionButton;
    engine::Ref<engine::GameObject> hammerTrigger;
    engine::Ref<engine::GameObject> objectToThrow;
    bool readyToThrow = false;
    engine::Ref<engine::Transform> attackPoint;
    engine::Ref<engine::Transform> cam;
    float throwForce = 0.0f;
    float throwUpwardForce = 0.0f;
    float throwCooldown = 0.0f;
    int totalThrows = 0;
    bool throwing = false;
    engine::Ref<engine::GameObject> PausePanel;
    engine::Ref<engine::GameObject> LevelFailedPanel;
    engine::Ref<engine::GameObject> LevelCompletePanel;
    engine::Ref<engine::GameObject> EndFadeInPanel;
    engine::Ref<engine::GameObject> BloodImg;
    engine::Ref<engine::GameObject> OpenDrawerBtn;
    engine::Ref<engine::GameObject> SafeBtn;
    engine::Ref<engine::GameObject> CodePanel;
    engine::Ref<engine::GameObject> Level1OpenDoorBtn;
    // What play shows over the level (stick, buttons, objective, timer, stamina bar, edge cue): a catch
    // hides it all, so the moment is the figure's face and nothing else.
    std::vector<engine::Ref<engine::GameObject>> PlayHud;
    engine::Event OnLevelComplete;
    engine::Event OnLevelFailed;

    void Awake() override;

    // ---- actions
    void OnClickPickBtn();
    void Throw_();
    void ResetThrow();
    void OnClickDrawerOpneBtn();
    void OnClickSafeBtn();
    void OnClickLevel1OpenDoorBtn();
    void OnClickClose();
    void ActiveBloodImg();
    engine::Coroutine BloodImageOff();
    void HideBanner();
    // The catch begins: the play HUD, the controls and the small banner go until the failed panel.
    void HideHud();
    void ShowBanner();

    // ---- outcome and pause
    engine::Coroutine DelayInLevelComplete();
    engine::Coroutine DelayInLevelFailed();
    void DisAblePlayer();
    void LevelCOmplete();
    void LevelFailed();
    void Pause();
    void Resume();
    void Restart();
    void Home();
    void onClickContinueBtn();

    // One level load has one outcome. The first completion or failure claims it and returns true;
    // every later claim is ignored with one log line naming `cause`, and returns false. The claim
    // stops the level's countdown.
    bool ClaimOutcome(std::string_view cause);
    // Claims the outcome for a failure whose LevelFailed() comes later (the enemy's hit): that call
    // then fails the level, while everything else met meanwhile is ignored.
    bool ClaimFailureDue(std::string_view cause);
    // Whether the level has its outcome or is being left (Home, Restart, Continue).
    bool LevelOver() const { return outcomeClaimed_ || left_; }

    static void Describe(engine::TypeInfo<UIManager>& t);

private:
    void CompleteLevel();
    void FailLevel();
    void SetActive(const engine::Ref<engine::GameObject>& object, bool active) const;
    // Raises OnLevelComplete once the outcome is claimed.
    void RaiseLevelComplete(std::string_view cause);
    // Whether the level still has no outcome; when it has one, the same log line names `cause`.
    bool OutcomeOpen(std::string_view cause) const;
    void StopCountdown() const;
    // Whether Home, Restart or Continue has already left the level; logs `button` as ignored if so.
    bool AlreadyLeft(std::string_view button) const;

    bool outcomeClaimed_ = false;
    bool failureDue_ = false;  // claimed by a failure whose LevelFailed() is still to come
    bool continued_ = false;   // the continue button acts once per level load
    bool left_ = false;        // and so does the way out: Home, Restart or Continue to the next level
};
