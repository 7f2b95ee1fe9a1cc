#pragma once
// The gameplay scene with the test levels: the persistent managers of the splash scene, then the
// fixture "GamePlay" at a chosen mode and level, from a private copy of the assets in which the
// scenes a level leaves for are empty stand-ins.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "game/level/GamePlayHandler.h"
#include "game/level/UIManager.h"
#include "game/state/GameManagerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/sceneio/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/game/audio/AudioTestSupport.h"

namespace game::testing {

class LevelTest : public AudioGameTest {
protected:
    LevelTest() {
        namespace fs = std::filesystem;
        assets = dataDir.string() + "-assets";
        fs::create_directories(assets / "scenes");
        fs::copy_file(fs::path(HH_TEST_FIXTURES) / "levelplay" / "scenes" / "GamePlay.json",
                      assets / "scenes" / "GamePlay.json");
        for (const char* scene : {"Loading", "MainMenu"})
            std::ofstream(assets / "scenes" / (std::string(scene) + ".json"))
                << R"({ "scene": ")" << scene << R"(", "objects": [] })";
        engine::SceneLoader::SetAssetsDir(assets);
        engine::Device::SetOpeningEnabled(false);
        Load(R"({ "objects": [ { "name": "GameManager", "components": [ { "type": "GameManagerScript" } ] },
                               { "name": "Analytics", "components": [ { "type": "AnalyticsAdsManager" } ] },
                               { "name": "Ads", "components": [ { "type": "AdManager" } ] } ] })",
             "Splash");
    }
    ~LevelTest() override {
        engine::Time::timeScale = 1.0f;
        engine::Device::SetOpeningEnabled(true);
        engine::SceneLoader::SetAssetsDir(HH_SOURCE_ASSETS);
        std::filesystem::remove_all(assets);
    }

    // Loads the gameplay scene at that mode and level; its first frame has not run yet.
    void Play(int mode, int level) {
        Game().CurrentMode = mode;
        Game().CurrentLevel = level;
        std::string error;
        ASSERT_TRUE(engine.LoadSceneNow("GamePlay", &error)) << error;
        events.clear();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    engine::GameObject& Object(std::string_view name) {
        engine::GameObject* found = nullptr;
        engine.ForEachObject([&](engine::GameObject& o) {
            if (!found && !o.destroying() && (o.name == name || o.Path() == name)) found = &o;
        });
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    bool Active(std::string_view name) { return Object(name).activeInHierarchy(); }
    std::string TextOf(std::string_view name) { return Object(name).GetComponent<engine::Text>()->text; }
    void Press(std::string_view name) {
        auto* button = Object(name).GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->Press()) << name << " is not pressable";
    }
    int Count(std::string_view event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    GameManagerScript& Game() { return *GameManagerScript::instance; }
    GamePlayHandler& Handler() { return *GamePlayHandler::instance; }
    UIManager& UI() { return *UIManager::instance; }
    // The current level's record, to change before the step that reads it.
    Levels& Record() { return Handler().GameModes[Game().CurrentMode].GameLevels[Game().CurrentLevel]; }

    std::filesystem::path assets;
};

}  // namespace game::testing
