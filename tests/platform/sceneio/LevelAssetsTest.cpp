// Every level file the game ships reads, and holds what its level record points at.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sceneio/FloorPlan.h"

namespace engine {
namespace {

TEST(LevelAssetsTest, EveryLevelFileReadsAndHasASpawnAndAnExit) {
    const auto dir = std::filesystem::path(HH_SOURCE_ASSETS) / "levels";
    int levels = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".level") continue;
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        // The path is passed as the file's name, so a parse error says which level it comes from.
        const Result<FloorPlan> read = FloorPlan::Parse(entry.path().string(), text.str());
        ASSERT_TRUE(read) << read.error();
        const FloorPlan& plan = *read;
        // Skipped only after parsing: this file must still read, but needs no spawn or exit and is
        // not counted.
        if (entry.path().filename() == "hub.level") continue;
        ++levels;
        std::vector<std::string> names;
        // An object without a name gives an empty text here instead of an exception.
        for (const auto& o : plan.objects) names.push_back(o.value("name", ""));
        EXPECT_THAT(names, ::testing::IsSupersetOf({"Spawn", "Exit"})) << entry.path();
    }
    // Also catches an empty or misplaced folder, where the loop would check nothing. Adding or
    // removing a level means changing this number.
    EXPECT_EQ(levels, 30);
}

}  // namespace
}  // namespace engine
