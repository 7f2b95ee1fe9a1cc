/*
 * Follows the loading screen from entry to the scene that replaces it, counting frames. The bar
 * runs for two seconds of game time, and the gameplay scene, loaded in the background, may take
 * over once it is full. Other tests cover a single long frame, entry from a paused game, and a
 * gameplay scene that cannot load.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/state/LoadingHandler.h"
#include "platform/core/AssetsFolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {
namespace {

class LoadingHandlerTest : public GameTest {
protected:
    // The frame counts below hold only if a background load cannot lag behind the simulated
    // frames.
    LoadingHandlerTest() { engine.SetWaitForBackgroundLoads(true); }
    void EnterLoading() { ASSERT_TRUE(engine.LoadSceneNow("Loading")); }
    std::string Percent() {
        return engine::GameObject::Find(engine, "LoadingText")->GetComponent<engine::Text>()->text;
    }
    float Fill() {
        return engine::GameObject::Find(engine, "LoadingSlider")->GetComponent<engine::Image>()->fillAmount();
    }
};

TEST_F(LoadingHandlerTest, TheBarFillsInTwoSecondsAndOnlyThenTheGameplaySceneTakesOver) {
    EnterLoading();
    Frames(1);
    EXPECT_EQ(Percent(), "<size=35>1%</size>");
    // One frame of 1/60 s in a bar of 2 s fills 0.0083. The text rounds to the nearest percent:
    // 0.83 shows as 1%, and 119 frames, 99.17%, as 99%.
    EXPECT_NEAR(Fill(), 0.5f / 60.0f, 1e-5f);
    Frames(118);
    EXPECT_EQ(engine.activeScene().name(), "Loading");
    EXPECT_EQ(Percent(), "<size=35>99%</size>");
    // Frame 120 fills the bar; one more leaves room for the switch.
    Frames(2);
    EXPECT_EQ(engine.activeScene().name(), "GamePlay");
}

TEST_F(LoadingHandlerTest, OneLongFrameFillsTheBarAndAllowsActivationAtOnce) {
    EnterLoading();
    // A step of 2.5 s overshoots the 2 s bar.
    Frames(1, 2.5f);
    EXPECT_EQ(engine.activeScene().name(), "GamePlay");
}

TEST_F(LoadingHandlerTest, EnteringAtTimeScaleZeroStillFillsTheBar) {
    engine.time().timeScale = 0.0f;
    EnterLoading();
    Frames(2);
    // Entering has to restore the time scale, since a bar that runs on game time would stand still
    // at 0.
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_GT(Fill(), 0.0f);
    Frames(120);
    EXPECT_EQ(engine.activeScene().name(), "GamePlay");
}

// A gameplay scene that cannot load (here it expands past the object limit) must not leave the player
// on the loading bar for ever: the screen says so, naming the file, and the menu comes back.
TEST_F(LoadingHandlerTest, ALevelThatCannotLoadSaysSoOnScreenAndReturnsToTheMenu) {
    namespace fs = std::filesystem;
    // The broken scene is written into a private copy, so the source assets stay as they are.
    const fs::path assets = dataDir / "assets";
    fs::copy(HH_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    nlohmann::json crowd = nlohmann::json::array();
    for (int i = 0; i < 250; ++i) crowd.push_back({{"name", "Extra" + std::to_string(i)}});
    nlohmann::json uses = nlohmann::json::array();
    // Each use brings 250 children, so 201 uses make 50250 objects even before their own roots are
    // counted, just past the limit of 50000.
    for (int i = 0; i < 201; ++i) uses.push_back({{"use", "Crowd"}, {"name", "Crowd" + std::to_string(i)}});
    const nlohmann::json scene = {
        {"scene", "GamePlay"}, {"templates", {{"Crowd", {{"children", crowd}}}}}, {"objects", uses}};
    std::ofstream(assets / "scenes" / "GamePlay.json") << scene.dump();
    engine.Get<engine::AssetsFolder>().Set(assets);
    EnterLoading();
    Frames(122);  // by the full bar the background read has ended, whenever it failed
    EXPECT_EQ(engine.activeScene().name(), "Loading");
    EXPECT_THAT(Percent(), ::testing::HasSubstr("This level could not be loaded: "));
    EXPECT_THAT(Percent(), ::testing::HasSubstr("GamePlay.json"));
    EXPECT_THAT(Percent(), ::testing::HasSubstr("more than 50000 objects"));
    // The message is given up to five seconds on screen before the menu must be back.
    Frames(5 * 60);
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
}

}  // namespace
}  // namespace game::testing
