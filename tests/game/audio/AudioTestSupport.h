#pragma once
// Game tests that touch sound: every test starts from a fresh process's audio and singleton.
#include "game/audio/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {

class AudioGameTest : public GameTest {
protected:
    AudioGameTest() { Fresh(); }
    ~AudioGameTest() override { Fresh(); }

    static void Fresh() {
        Singleton<SoundManager>::Reset();
        engine::AudioSystem::Reset();
    }
    static SoundManager& Sound() { return *Singleton<SoundManager>::Instance(); }
};

}  // namespace game::testing
