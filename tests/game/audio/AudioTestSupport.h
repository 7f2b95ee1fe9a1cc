#pragma once
// Game tests that touch sound: every test starts from a fresh process's audio.
#include "game/audio/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {

class AudioGameTest : public GameTest {
protected:
    AudioGameTest() { Fresh(); }
    ~AudioGameTest() override { Fresh(); }

    static void Fresh() { engine::AudioSystem::Reset(); }
    SoundManager& Sound() { return *Singleton<SoundManager>::Instance(engine); }
};

}  // namespace game::testing
