// Nothing a player can reach in a shipped level is a hole: no walkable edge runs off into nothing,
// and every floor the body can get onto leads back to the exit (docs/levels.md, holes and pits).
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sceneio/FloorPlan.h"
#include "tests/support/WalkScan.h"

namespace engine {
namespace {

using testsupport::WalkScan;

FloorPlan Read(const std::string& file, const std::string& text) {
    Result<FloorPlan> plan = FloorPlan::Parse(file, text);
    EXPECT_TRUE(plan) << plan.error();
    return plan ? std::move(*plan) : FloorPlan{};
}

FloorPlan ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return Read(path.string(), text.str());
}

// "file:line: column N: what", the way the level reader names a cell; the line is the grid row's.
std::string Describe(const std::filesystem::path& file, const FloorPlan& plan, const WalkScan::Fault& f) {
    const auto& [symbol, mark] = *plan.marks.begin();
    const int firstRow = mark.line - static_cast<int>(std::floor(-mark.position.z / plan.cell));
    return file.string() + ":" + std::to_string(firstRow + f.row) + ": column " + std::to_string(f.column + 1) + ": " +
           f.what;
}

std::vector<std::string> ScanFaults(const std::string& text) {
    const FloorPlan plan = Read("test.level", text);
    std::vector<std::string> out;
    for (const auto& f : WalkScan({&plan}).Faults())
        out.push_back("row " + std::to_string(f.row) + ", column " + std::to_string(f.column) + ": " + f.what);
    return out;
}

constexpr const char* kObjects = R"(objects
[{"name": "Spawn", "at": "S"}, {"name": "Exit", "at": "E"}]
)";

TEST(LevelWalkScanTest, FindsEdgesIntoNothingAndPitsButNotStepsRampsOrLedgesWithAWayBack) {
    using ::testing::ElementsAre;
    using ::testing::HasSubstr;
    using ::testing::IsEmpty;
    const std::string legend = R"(legend
# wall
. floor
_ floor -1
^ ramp east -1 0
- floor 0.25
S like .
E like .
L door {"use": "LockDoor"}
plan
)";
    // A step up, a ramp down and a drop back onto a lower floor whose ramp leads up again: all fine.
    EXPECT_THAT(ScanFaults(legend + "#######\n#S.-.E#\n#.###.#\n#_^...#\n#######\n" + kObjects), IsEmpty());
    // A gap in the outer wall: the floor runs off into nothing.
    EXPECT_THAT(ScanFaults(legend + "#######\n#S...E#\n#### ##\n" + kObjects),
                ElementsAre(HasSubstr("row 2, column 4: the floor at row 1, column 4 (0.00 m) runs off")));
    // A sunk cell with no way up (the locked door does not open): the body never leaves it.
    EXPECT_THAT(ScanFaults(legend + "#######\n#S._.E#\n#.#L#.#\n#.....#\n#######\n" + kObjects),
                ElementsAre(HasSubstr("row 1, column 3: a pit: the body gets onto this floor (-1.00 m)")));
}

TEST(LevelWalkScanTest, EveryShippedLevelHasNoHoleAndNoPit) {
    const auto dir = std::filesystem::path(HH_SOURCE_ASSETS) / "levels";
    const FloorPlan cloister = ReadFile(dir / "convent" / "hub.level");
    int scanned = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".level" || entry.path().filename() == "hub.level") continue;
        const FloorPlan plan = ReadFile(entry.path());
        std::vector<const FloorPlan*> plans{&plan};
        // The convent's levels open onto the cloister, which is always there.
        if (entry.path().parent_path().filename() == "convent") plans.push_back(&cloister);
        std::vector<std::string> faults;
        for (const auto& f : WalkScan(plans).Faults()) faults.push_back(Describe(entry.path(), plan, f));
        EXPECT_THAT(faults, ::testing::IsEmpty()) << "wall or rail the edges, give the pits a way out";
        ++scanned;
    }
    EXPECT_EQ(scanned, 30);
}

}  // namespace
}  // namespace engine
