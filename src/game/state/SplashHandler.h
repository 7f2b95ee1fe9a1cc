#pragma once
// The splash scene: after a short pause, the once-per-process start-up work, then the main menu.
#include "platform/core/Component.h"

class SplashHandler : public engine::Component {
public:
    void Start() override;

private:
    engine::Coroutine SplashWait();
};
