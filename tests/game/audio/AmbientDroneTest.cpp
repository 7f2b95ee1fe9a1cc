/*
 * Checks when a level's looping drone is heard, which depends on whether its level is shown and on
 * the master and music switches. The fixture loads one hidden level, and each test shows it when
 * it needs to.
 */
#include "game/audio/AmbientDrone.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tests/game/audio/AudioTestSupport.h"

namespace game::testing {
namespace {

using engine::GameObject;

class AmbientDroneTest : public AudioGameTest {
protected:
    AmbientDroneTest() {
        // The level starts hidden so that a test can set the switches before the drone is first
        // enabled.
        Load(R"({ "objects": [ { "name": "Levels", "children": [
            { "name": "Ward", "active": false,
              "components": [ { "type": "AmbientDrone", "clip": "synth:drone_ward" } ] } ] } ] })");
        level =
            &GameObject::Find(engine, "Levels")->transform().Find("Ward")->gameObject();  // Find skips hidden objects
        drone = level->GetComponent<AmbientDrone>();
    }

    GameObject* level = nullptr;
    AmbientDrone* drone = nullptr;
};

TEST_F(AmbientDroneTest, LoopsWhileItsLevelIsShownAndStopsWhenItIsHidden) {
    Frames(1);
    EXPECT_FALSE(drone->Source().IsPlaying());
    level->SetActive(true);
    Frames(60 * 17);  // past the end of the 16 s clip
    EXPECT_TRUE(drone->Source().IsPlaying());
    EXPECT_TRUE(drone->Source().Loop());
    level->SetActive(false);
    // No frame runs after the level is hidden, so the stop has to happen within SetActive itself.
    EXPECT_FALSE(drone->Source().IsPlaying());
}

TEST_F(AmbientDroneTest, FollowsTheMusicAndMasterSwitches) {
    struct Case {
        bool master;
        bool music;
        bool sounds;
    };
    level->SetActive(true);
    // The switches carry over from case to case: music off, both on, master off, both on. Each
    // silence is followed by a return to sound, so a drone that stopped for good would fail.
    for (const Case c :
         {Case{true, false, false}, Case{true, true, true}, Case{false, true, false}, Case{true, true, true}}) {
        Sound().EnableSounds(c.master);
        Sound().MusicEnabled(c.music);
        Frames(1);
        EXPECT_EQ(drone->Source().IsPlaying(), c.sounds) << "master " << c.master << ", music " << c.music;
    }
}

TEST_F(AmbientDroneTest, IsSilentFromTheStartWhenMusicIsOff) {
    Sound().MusicEnabled(false);
    level->SetActive(true);
    // Checked before any frame, so a drone that started and was stopped on the next update would
    // fail.
    EXPECT_FALSE(drone->Source().IsPlaying());
}

}  // namespace
}  // namespace game::testing
