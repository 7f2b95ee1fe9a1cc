#pragma once
// The level countdown: from the first frame its object is active it counts the level's LevelTime
// down one second per tick, shows minutes and seconds, and fails the level at zero. The level
// controls start and stop it by switching its object on and off.
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
template <class T>
class TypeInfo;
}  // namespace engine

class GameTimer : public engine::Component {
public:
    static inline engine::Ref<GameTimer> instance;

    int CountDownStratValue = 120;
    float finalcountdown = 180.0f;
    engine::Ref<engine::Text> TimerUI;
    bool ClockTick = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void RewardedAdShowed();

    static void Describe(engine::TypeInfo<GameTimer>& t);

private:
    engine::Coroutine Wait();
    void UpdateTimer();

    char display_[32] = {};
};
