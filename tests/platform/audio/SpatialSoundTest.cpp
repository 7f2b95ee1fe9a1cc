/*
 * Renders a sound of constant level through the engine's mixer and compares the energy of the two
 * channels, to check panning, fading with distance, the choice of listener and stopping with the
 * object. The fixture loads one scene with two cameras and one sound. Heard then moves the sound,
 * runs a frame and renders a short buffer, so each reading reflects the scene as the test has just
 * set it. The audio system is reset before the scene loads and again after the test, so no voice
 * carries over into the next one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AudioTestClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SpatialSound.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tests/platform/core/EngineTestSupport.h"

namespace engine {
namespace {

// Sums of squared samples per channel, so positive and negative samples cannot cancel and a silent
// channel gives exactly zero.
struct Energy {
    double left = 0.0;
    double right = 0.0;
    double Total() const { return left + right; }
};

// The listener stands at the origin looking down +z, so +x is to its right; the cut-scene camera,
// off until a test turns it on, stands there too facing the other way.
class SpatialSoundTest : public testing::EngineTest {
protected:
    SpatialSoundTest() {
        AudioSystem::Reset();
        Load(R"({ "objects": [
            { "name": "Player", "components": [ { "type": "Camera" } ] },
            { "name": "CutCam", "transform": { "rotation": [0, 180, 0] },
              "components": [ { "type": "Camera", "depth": 5, "enabled": false } ] },
            { "name": "Figure", "components": [ { "type": "SpatialSound", "range": 10 } ] } ] })");
        sound = GameObject::Find(engine, "Figure")->GetComponent<SpatialSound>();
        sound->clip = test::Level(0.5f, 1.0);
        // The scene loaded this component without a clip, so it is switched off and on to start
        // again with the one just assigned.
        sound->SetEnabled(false);
        sound->SetEnabled(true);
    }
    ~SpatialSoundTest() override { AudioSystem::Reset(); }

    // Moves the figure, then measures 256 stereo frames. A level of 0.5 passed on unchanged would
    // give 256 x 0.25 = 64 in a channel; panning and distance lower that.
    Energy Heard(glm::vec3 at) {
        sound->transform().SetPosition(at);
        // The frame must run between the move and the render, so that the component can act on the
        // new position.
        Frames(1);
        std::vector<float> stereo(2 * 256);
        engine.Get<engine::AudioOutput>().Mixer().Render(stereo.data(), 256);
        Energy e;
        for (std::size_t i = 0; i < stereo.size(); i += 2) {
            e.left += stereo[i] * stereo[i];
            e.right += stereo[i + 1] * stereo[i + 1];
        }
        return e;
    }

    // Owned by the Figure object in the loaded scene, not by the fixture.
    SpatialSound* sound = nullptr;
};

TEST_F(SpatialSoundTest, PansTowardsTheSideTheFigureStandsOn) {
    const Energy right = Heard({4, 0, 0});
    EXPECT_GT(right.right, 0.0);
    EXPECT_EQ(right.left, 0.0);
    const Energy left = Heard({-4, 0, 0});
    EXPECT_GT(left.left, 0.0);
    EXPECT_EQ(left.right, 0.0);
    const Energy ahead = Heard({0, 0, 4});
    EXPECT_DOUBLE_EQ(ahead.left, ahead.right);
}

// The range is 10, so a distance of 9 must still be heard and 11 must not. Between those only the
// order of the readings is checked, which leaves the shape of the curve free.
TEST_F(SpatialSoundTest, FadesWithDistanceToSilenceAtItsRange) {
    const double near = Heard({0, 0, 1}).Total();
    const double mid = Heard({0, 0, 5}).Total();
    const double far = Heard({0, 0, 9}).Total();
    EXPECT_GT(near, mid);
    EXPECT_GT(mid, far);
    EXPECT_GT(far, 0.0);
    EXPECT_EQ(Heard({0, 0, 11}).Total(), 0.0);
    EXPECT_TRUE(sound->Source().IsPlaying());  // silent, still looping, so it comes back
    EXPECT_GT(Heard({0, 0, 2}).Total(), 0.0);
}

// The listener is whichever camera renders: a cut-scene camera taking over turns the sound round,
// and with no camera at all it plays centred at full volume.
TEST_F(SpatialSoundTest, TheListenerFollowsTheCameraThatRenders) {
    Camera& cut = *GameObject::Find(engine, "CutCam")->GetComponent<Camera>();
    // The player's camera stays on as well, so the greater depth of 5 has to decide. Turned by 180
    // degrees, this camera has +x on its left.
    cut.SetEnabled(true);
    const Energy turned = Heard({4, 0, 0});
    EXPECT_GT(turned.left, 0.0);
    EXPECT_EQ(turned.right, 0.0);
    cut.SetEnabled(false);
    EXPECT_EQ(Heard({4, 0, 0}).left, 0.0) << "back to the player's own camera";

    // The cut-scene camera is already off, so this leaves no camera to listen from.
    GameObject::Find(engine, "Player")->GetComponent<Camera>()->SetEnabled(false);
    const Energy unplaced = Heard({40, 0, 0});
    EXPECT_DOUBLE_EQ(unplaced.left, unplaced.right);
    EXPECT_GT(unplaced.Total(), 0.0) << "four times its range away, heard: nothing to fall off from";
}

TEST_F(SpatialSoundTest, StopsWhenItsObjectIsHidden) {
    EXPECT_TRUE(sound->Source().IsPlaying());
    sound->gameObject().SetActive(false);
    EXPECT_FALSE(sound->Source().IsPlaying());
    // Nothing but the active flag is touched, so the component itself must start the source again.
    sound->gameObject().SetActive(true);
    EXPECT_TRUE(sound->Source().IsPlaying());
}

}  // namespace
}  // namespace engine
