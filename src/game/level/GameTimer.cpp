/*
 * Counts the level's time down in one-second coroutine ticks and fails the level when it runs out.
 * Update starts a tick, ClockTick blocks further ones until it is over, and the tick clears the
 * flag only while time remains.
 */
#include "game/level/GameTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/level/GamePlayHandler.h"
#include "game/level/UIManager.h"
#include "platform/core/Debug.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Text.h"

HH_REGISTER_COMPONENT(GameTimer);

void GameTimer::Describe(engine::TypeInfo<GameTimer>& t) {
    t.field(HH_MEMBER(CountDownStratValue))
        .field(HH_MEMBER(finalcountdown))
        .field(HH_MEMBER(TimerUI))
        .field(HH_MEMBER(ClockTick))
        .method(HH_MEMBER(RewardedAdShowed));
}

void GameTimer::Awake() {
    if (!instance) instance = this;
}

void GameTimer::Start() {
    const GamePlayHandler* handler = GamePlayHandler::instance.Get();
    const Levels* record = handler ? handler->CurrentLevel() : nullptr;
    // The record's LevelTime replaces the field's value; without a record the countdown runs from
    // the value already set.
    if (record)
        finalcountdown = record->LevelTime;
    else
        engine::Debug::LogError("GameTimer: no GamePlayHandler with a level record to take the LevelTime from");
}

void GameTimer::Update() {
    if (finalcountdown > 0.0f && !ClockTick) {
        ClockTick = true;
        StartCoroutine(Wait());
    }
}

void GameTimer::RewardedAdShowed() {
    engine::Debug::Log("Rewarded");
}

// The second is taken off before the wait, so a LevelTime of 60 shows 00:59 at once and 00:00
// stays up for a second before the failure. A start of 2.5 goes 1.5, 0.5, 0.
engine::Coroutine GameTimer::Wait() {
    // A count that does not land on 0 (a fractional LevelTime) stops at 0 as well, so it expires.
    finalcountdown = std::max(0.0f, finalcountdown - 1.0f);
    UpdateTimer();
    co_await engine::WaitForSeconds{1.0f};
    // At zero ClockTick stays set, so Update starts no further tick and the failure is reported
    // once.
    if (finalcountdown != 0.0f) {
        ClockTick = false;
        co_return;
    }
    finalcountdown = 0.0f;
    engine::Debug::Log("Level Failed///////////////");
    if (UIManager* ui = UIManager::instance.Get())
        ui->LevelFailed();
    else
        engine::Debug::LogError("GameTimer: no UIManager to fail the level");
}

void GameTimer::UpdateTimer() {
    // The format rounds, so both parts are floored first: 59.6 s would otherwise print as 60. For
    // 125 s this gives 2 and 5, shown as 02:05.
    const double minutes = std::floor(finalcountdown / 60.0f);
    const double seconds = std::floor(std::fmod(finalcountdown, 60.0f));
    std::snprintf(display_, sizeof display_, "%02.0f:%02.0f", minutes, seconds);
    if (engine::Text* text = Require(TimerUI)) text->text = display_;
}
