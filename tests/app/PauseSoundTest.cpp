// Pausing a level silences its world, the real game played headless: the figures' breath and steps,
// the player's steps and the drone stand still behind the pause panel while the menu's music and
// clicks play on, and all of it goes on when play resumes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/GameSession.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SpatialSound.h"
#include "platform/core/ObjectQueries.h"

namespace app {
namespace {

class PauseSoundTest : public ::testing::Test {
protected:
    PauseSoundTest() {
        options.headless = true;
        options.script = "pause.scn";
        options.dataDir =
            (std::filesystem::temp_directory_path() / ("hh-pause-sound-" + std::to_string(::getpid()))).string();
        options.freshData = true;
    }
    ~PauseSoundTest() override { std::filesystem::remove_all(options.dataDir); }

    void Run(ScenarioRunner& runner, const std::string& text) {
        auto script = ScenarioScript::FromText("pause.scn", text);
        ASSERT_TRUE(script) << script.error();
        ASSERT_EQ(runner.Run(*script), ScenarioRunner::Outcome::Done) << runner.failure();
    }

    CommandLine options;
};

TEST_F(PauseSoundTest, ThePauseHoldsTheWorldsSoundsAndLetsTheMusicPlayOn) {
    GameSession session(options);
    ASSERT_TRUE(session.Boot());
    ScenarioRunner runner(session, 1.0f / 60.0f);
    // The infirmary: the nun and the sister breathe on their rounds, the convent's drone hums.
    Run(runner, "start-level 1 5\nwait 4\nad close\nwait 6\nexpect-active PlayerControls\n");
    const engine::AudioMixer& mixer = session.engine().Get<engine::AudioOutput>().Mixer();
    int figures = 0;
    for (const engine::SpatialSound* sound : engine::FindObjectsOfType<engine::SpatialSound>(session.engine()))
        if (sound->Source().IsPlaying()) ++figures;
    ASSERT_GE(figures, 2) << "the figures are heard before the pause";
    EXPECT_EQ(mixer.HeldVoices(), 0);
    const int playing = mixer.PlayingVoices();

    Run(runner, "click UIManager.Pause\nframes 2\nexpect-timescale 0\n");
    EXPECT_GE(mixer.HeldVoices(), figures + 1) << "the figures and the drone stand still";
    EXPECT_GE(mixer.PlayingVoices() - mixer.HeldVoices(), 1) << "the music plays on";
    for (const engine::SpatialSound* sound : engine::FindObjectsOfType<engine::SpatialSound>(session.engine()))
        EXPECT_TRUE(sound->Source().FollowsGameTime()) << sound->gameObject().Path();

    Run(runner, "wait 1\nexpect-ad interstitial\nad close\nclick UIManager.Resume\nframes 2\nexpect-timescale 1\n");
    EXPECT_EQ(mixer.HeldVoices(), 0) << "all of it goes on";
    EXPECT_GE(mixer.PlayingVoices(), playing - 1);
    session.Quit();
}

}  // namespace
}  // namespace app
