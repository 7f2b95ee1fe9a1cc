// The 3D scene as the player sees it: the rendering camera's view, lit by the flashlight in the
// dark, with procedural surfaces generated once per material name.
#include "platform/core/Engine.h"
#include "platform/render/MaterialLibrary.h"
#include "tests/window/WindowTestSupport.h"

namespace app::testing {
namespace {

class ScenePictureTest : public WindowTest {};

// A wall 3 m ahead of the camera and a floor below: the flashlight's spot lights the wall's middle,
// the edges of the picture stay dark, and a higher-depth camera that is switched off draws nothing.
TEST_F(ScenePictureTest, TheFlashlightLightsWhatLiesAheadOfTheRenderingCamera) {
    Boot();
    const engine::Result<> loaded = session->engine().LoadSceneFromText("Room", R"({ "objects": [
        { "name": "Eye", "transform": { "position": [0, 1.6, 0] }, "components": [ { "type": "Camera", "depth": 1 } ] },
        { "name": "Off", "transform": { "position": [0, 1.6, 10], "rotation": [0, 180, 0] },
          "components": [ { "type": "Camera", "depth": 9, "enabled": false } ] },
        { "name": "Wall", "transform": { "position": [0, 1.5, 3] },
          "components": [ { "type": "Shape", "kind": "box", "size": [8, 3, 0.2], "color": "#c8c0b0", "material": "plaster" } ] },
        { "name": "Floor", "components": [ { "type": "Shape", "kind": "plane", "size": [8, 1, 8], "color": "#606060", "material": "tiles" } ] }
    ] })");
    ASSERT_TRUE(loaded) << loaded.error();
    Seconds(0.1f);
    const Picture shot = Draw();
    const int middle = shot.Mean(640, 360);
    EXPECT_GT(middle, 150) << "the spot lights the wall ahead";
    EXPECT_LT(shot.Mean(12, 12, 8), 40) << "the corners stay dark";
    EXPECT_GT(middle, 3 * shot.Mean(100, 360)) << "the spot has an edge";
    if (const char* keep = std::getenv("HH_KEEP_SHOTS")) {
        const engine::Result<> saved = window->SavePng(std::string(keep) + "/room.png");
        EXPECT_TRUE(saved) << saved.error();
    }
}

TEST(MaterialLibraryTest, EachFamilyGivesItsOwnImageEveryTime) {
    using engine::MaterialFamily;
    using engine::MaterialLibrary;
    const auto plaster = MaterialLibrary::Generate(MaterialFamily::Plaster);
    constexpr int n = MaterialLibrary::kTextureSize;
    EXPECT_EQ(plaster.size(), std::size_t(n) * n * 4);
    EXPECT_EQ(MaterialLibrary::Generate(MaterialFamily::Plaster), plaster) << "made the same way each time";
    for (MaterialFamily other : {MaterialFamily::Tiles, MaterialFamily::Metal, MaterialFamily::Wood,
                                 MaterialFamily::Blood, MaterialFamily::Plain}) {
        SCOPED_TRACE(static_cast<int>(other));
        EXPECT_NE(MaterialLibrary::Generate(other), plaster);
    }
}

// The level files' material names, as the floor plans use them, land in their families.
TEST(MaterialLibraryTest, LevelMaterialNamesPickTheirFamilies) {
    using engine::MaterialFamily;
    const std::pair<const char*, MaterialFamily> cases[] = {
        {"plaster", MaterialFamily::Plaster}, {"concrete", MaterialFamily::Plaster}, {"tiles", MaterialFamily::Tiles},
        {"lino", MaterialFamily::Tiles},      {"rust", MaterialFamily::Metal},       {"steel", MaterialFamily::Metal},
        {"wood", MaterialFamily::Wood},       {"blood", MaterialFamily::Blood},      {"", MaterialFamily::Plain},
        {"Wood", MaterialFamily::Plain},      {"marzipan", MaterialFamily::Plain}};
    for (const auto& [name, family] : cases) EXPECT_EQ(engine::MaterialLibrary::FamilyOf(name), family) << name;
}

}  // namespace
}  // namespace app::testing
