#pragma once
// The menus as the game reaches them: the persistent managers of the splash scene, then the real
// menu scene from a private copy of the assets, in which the scenes the menus open are empty
// stand-ins (they belong to other parts of the game).
#include <filesystem>
#include <fstream>
#include <string_view>

#include "game/state/GameManagerScript.h"
#include "platform/core/AssetsFolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/sceneio/FloorPlanChooser.h"
#include "platform/ui/Button.h"
#include "tests/game/audio/AudioTestSupport.h"
#include "tests/support/NamedObject.h"

namespace game::testing {

class MenuTest : public AudioGameTest {
protected:
    MenuTest() {
        namespace fs = std::filesystem;
        assets = dataDir.string() + "-assets";
        fs::remove_all(assets);  // left by a killed run of a process that had this pid
        fs::create_directories(assets / "scenes");
        for (const char* scene : {"MainMenu.json", "GamePlay.json"})
            fs::copy_file(fs::path(HH_SOURCE_ASSETS) / "scenes" / scene, assets / "scenes" / scene);
        // The gameplay scene builds its levels from the level files.
        fs::copy(fs::path(HH_SOURCE_ASSETS) / "levels", assets / "levels", fs::copy_options::recursive);
        // The figures and props name their models, which the scene checks are there.
        fs::create_directory_symlink(fs::path(HH_SOURCE_ASSETS) / "models", assets / "models");
        std::ofstream(assets / "scenes" / "Loading.json") << R"({ "scene": "Loading", "objects": [] })";
        engine.Get<engine::AssetsFolder>().Set(assets);
        engine::Device::SetOpeningEnabled(false);
        Load(R"({ "objects": [ { "name": "GameManager", "components": [ { "type": "GameManagerScript" } ] },
                               { "name": "Analytics", "components": [ { "type": "AnalyticsAdsManager" } ] },
                               { "name": "Ads", "components": [ { "type": "AdManager" } ] } ] })",
             "Splash");
    }
    ~MenuTest() override {
        engine::Device::SetOpeningEnabled(true);
        std::filesystem::remove_all(assets);
    }

    void Open(std::string_view scene) {
        const engine::Result<> loaded = engine.LoadSceneNow(scene);
        ASSERT_TRUE(loaded) << loaded.error();
    }
    // The gameplay scene with every level built, not only the one about to be played, for checks of
    // them all in one load.
    void OpenEveryLevel() {
        engine.Get<engine::FloorPlanChooser>().Set(nullptr);
        Open("GamePlay");
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Active or not, by unique name or path, as scenes and scripts name objects.
    engine::GameObject& Object(std::string_view name) { return testsupport::NamedObject(engine, name); }
    bool Active(std::string_view name) { return Object(name).activeInHierarchy(); }
    float Scale(std::string_view name) { return Object(name).transform().localScale.x; }
    // Presses like a finger: fails the test when the button cannot be pressed.
    void Press(std::string_view name) {
        auto* button = Object(name).GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->Press()) << name << " is not pressable";
    }
    GameManagerScript& Game() { return *GameManagerScript::instance; }

    std::filesystem::path assets;
};

}  // namespace game::testing
