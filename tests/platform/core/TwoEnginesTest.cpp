// Two engines in one process are two games: interleaving their frames, each keeps its own frame
// time, physics world, navigation, tweens, player input, assets folder, cameras, look switches,
// screen, sound, quit request and preferences, and neither sees what the other does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/controls/ControlInput.h"
#include "platform/core/AssetsFolder.h"
#include "platform/core/Camera.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RenderSettings.h"
#include "platform/device/QuitRequest.h"
#include "platform/lighting/Light.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sceneio/SceneFiles.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Screen.h"
#include "tests/support/TempDir.h"

namespace engine::testing {
namespace {

// The player on a floor, and a crate that falls onto it from `crateHeight`; engine A's floor lies
// 100 m east of engine B's, so each navigation knows only its own.
std::string Game(float floorX, float crateHeight) {
    const std::string x = std::to_string(floorX);
    return R"({ "objects": [
        { "name": "Floor", "transform": { "position": [)" +
           x + R"(, 0, 0] },
          "components": [ { "type": "Shape", "kind": "plane", "size": [20, 0, 20] } ] },
        { "name": "Player", "tag": "Player", "transform": { "position": [)" +
           x + R"(, 0, 0] },
          "components": [ { "type": "CharacterBody" } ],
          "children": [ { "name": "Eye", "transform": { "position": [0, 1.6, 0] } } ] },
        { "name": "PlayerControls", "components": [
            { "type": "PlayerControls", "body": "Player", "view": "Player/Eye" } ] },
        { "name": "Crate", "transform": { "position": [)" +
           std::to_string(floorX + 4.0f) + ", " + std::to_string(crateHeight) + R"(, 0] },
          "components": [ { "type": "BoxCollider", "size": [0.5, 0.5, 0.5] }, { "type": "Rigidbody" } ] } ] })";
}

GameObject& In(Engine& engine, std::string_view name) {
    GameObject* found = nullptr;
    engine.ForEachObject([&](GameObject& o) {
        if (o.name == name) found = &o;
    });
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

TEST(TwoEnginesTest, SideBySideEachPlaysItsOwnGameAndNeitherSeesTheOther) {
    MemoryLogSink log;  // keeps the run quiet
    Engine a{std::make_unique<SceneFiles>()}, b{std::make_unique<SceneFiles>()};
    for (Engine* e : {&a, &b}) e->time().maximumDeltaTime = 0.0f;
    ASSERT_TRUE(a.LoadSceneFromText("A", Game(100.0f, 2.0f)));
    ASSERT_TRUE(b.LoadSceneFromText("B", Game(0.0f, 8.0f)));
    auto both = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            a.Step(1.0f / 60.0f);
            b.Step(1.0f / 60.0f);
        }
    };
    both(30);  // everything settles on its own floor

    // Services: one of each per engine, made by each engine for itself.
    EXPECT_NE(&a.Get<PhysicsWorld>(), &b.Get<PhysicsWorld>());
    EXPECT_NE(&a.Get<Navigation>(), &b.Get<Navigation>());
    EXPECT_NE(&a.Get<TweenManager>(), &b.Get<TweenManager>());
    EXPECT_NE(&a.Get<ControlInput>(), &b.Get<ControlInput>());

    // Input: A's player walks, B's stands.
    const glm::vec3 bPlayer = In(b, "Player").transform().position();
    const glm::vec3 aPlayer = In(a, "Player").transform().position();
    a.Get<ControlInput>().SetScriptedStick({0.0f, 1.0f});
    // Tweens: B's crate marker grows, A's does not.
    GameObject& aMarker = *a.activeScene().CreateObject("Marker");
    GameObject& bMarker = *b.activeScene().CreateObject("Marker");
    Tweens::Scale(bMarker.transform(), 3.0f, 0.5f);
    // Time: A's game is paused; B's runs on.
    a.time().timeScale = 0.0f;
    both(60);
    EXPECT_EQ(a.time().frameCount, b.time().frameCount);
    EXPECT_NEAR(a.time().time, 0.5, 1e-3) << "A's clock stopped where it was paused";
    EXPECT_NEAR(b.time().time, 1.5, 1e-3);
    EXPECT_EQ(aMarker.transform().localScale.x, 1.0f) << "B's tween never ran in A";
    EXPECT_NEAR(bMarker.transform().localScale.x, 3.0f, 1e-4f);
    EXPECT_EQ(In(b, "Player").transform().position(), bPlayer) << "A's stick never reached B's player";
    EXPECT_EQ(In(a, "Player").transform().position(), aPlayer) << "a paused game does not move";
    a.time().timeScale = 1.0f;
    both(60);
    EXPECT_GT(glm::length(In(a, "Player").transform().position() - aPlayer), 1.0f) << "A's player walked";
    EXPECT_EQ(In(b, "Player").transform().position(), bPlayer);

    // Physics: each crate lies on its own floor; a ray in one world never meets the other's solids.
    EXPECT_NEAR(In(a, "Crate").transform().position().y, 0.25f, 0.05f);
    EXPECT_NEAR(In(b, "Crate").transform().position().y, 0.25f, 0.05f);
    EXPECT_TRUE(Physics::Raycast(a, {104, 2, 0}, {0, -1, 0}, 5.0f));
    EXPECT_FALSE(Physics::Raycast(b, {104, 2, 0}, {0, -1, 0}, 5.0f)) << "nothing of A's in B's world";
    EXPECT_FALSE(Physics::Raycast(a, {4, 2, 0}, {0, -1, 0}, 5.0f)) << "nothing of B's in A's world";

    // Navigation: each mesh covers its own floor only.
    std::vector<glm::vec3> corners;
    EXPECT_TRUE(a.Get<Navigation>().FindPath({96, 0, -5}, {104, 0, 5}, corners)) << a.Get<Navigation>().error();
    EXPECT_FALSE(b.Get<Navigation>().FindPath({96, 0, -5}, {104, 0, 5}, corners));
    EXPECT_TRUE(b.Get<Navigation>().FindPath({-4, 0, -5}, {4, 0, 5}, corners)) << b.Get<Navigation>().error();

    // Cameras, the look switches and the screen: each engine renders through its own camera, with its
    // own fog, brightness and window.
    GameObject& aEye = *a.activeScene().CreateObject("Eye");
    Camera* aCamera = aEye.AddComponent<Camera>();
    both(1);
    EXPECT_EQ(Camera::Rendering(a), aCamera);
    EXPECT_EQ(Camera::Rendering(b), nullptr) << "A's camera is not B's view";
    a.Get<RenderSettings>().fog = true;
    b.Get<LightSettings>().brightness = 1.5f;
    EXPECT_FALSE(b.Get<RenderSettings>().fog);
    EXPECT_EQ(a.Get<LightSettings>().brightness, 1.0f);
    // Sound: a click in A plays through A's mixer alone.
    auto click = a.Get<AudioOutput>().Mixer().CreateSource();
    click->PlayOneShot(AudioSystem::Clip({}, "synth:click"));
    EXPECT_EQ(a.Get<AudioOutput>().Mixer().PlayingVoices(), 1);
    EXPECT_EQ(b.Get<AudioOutput>().Mixer().PlayingVoices(), 0);
    // Quitting: A's exit button ends A's run only.
    a.Get<QuitRequest>().Request();
    EXPECT_FALSE(b.Get<QuitRequest>().requested());
    // Screens: A's window is a phone's, B's keeps the reference size.
    a.Get<Screen>().Set({2400, 1080});
    EXPECT_FLOAT_EQ(a.Get<Screen>().scaleFactor(), 1.5f);
    EXPECT_FLOAT_EQ(b.Get<Screen>().scaleFactor(), 1.0f);

    // Assets: A reads the test fixtures' scenes, B the game's own.
    a.Get<AssetsFolder>().Set(HH_TEST_FIXTURES);
    EXPECT_TRUE(a.LoadSceneNow("First"));
    EXPECT_FALSE(b.LoadSceneNow("First"));
    EXPECT_TRUE(b.LoadSceneNow("Splash"));
    EXPECT_FALSE(a.LoadSceneNow("Splash"));

    // Preferences: each engine keeps its own store and file.
    const testsupport::TempDir folder("hh-two-engines");
    PlayerPrefs& aPrefs = a.Get<PlayerPrefs>();
    PlayerPrefs& bPrefs = b.Get<PlayerPrefs>();
    aPrefs.Open(folder.Path() / "a.json");
    bPrefs.Open(folder.Path() / "b.json");
    aPrefs.SetInt("LevelsCompletedMode1", 7);
    bPrefs.SetString("sounds_settings_key", "False");
    both(1);
    EXPECT_FALSE(bPrefs.HasKey("LevelsCompletedMode1")) << "A's progress is not B's";
    EXPECT_FALSE(aPrefs.HasKey("sounds_settings_key"));
    aPrefs.Save();
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "b.json")) << "A's save wrote only A's file";
    bPrefs.Save();
    aPrefs.Open(folder.Path() / "a.json");
    EXPECT_EQ(aPrefs.GetInt("LevelsCompletedMode1"), 7);
    EXPECT_FALSE(aPrefs.HasKey("sounds_settings_key"));
}

}  // namespace
}  // namespace engine::testing
