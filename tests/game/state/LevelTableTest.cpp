/*
 * Loads a generated table of game modes and levels through the scene loader and checks that the
 * records arrive with their references resolved, and that a table of the wrong size is refused. A
 * small component stands in for the gameplay handler, so the table can be tested without the
 * gameplay scene.
 */
#include <gmock/gmock.h>

#include "game/state/Modes.h"
#include "platform/reflect/TypeInfo.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {
namespace {

// Holds a level table the way the gameplay scene's handler does.
class LevelTableHolder : public engine::Component {
public:
    std::vector<Modes> GameModes;
    static void Describe(engine::TypeInfo<LevelTableHolder>& t) { t.field(HH_MEMBER(GameModes), Modes::CheckTable); }
};
// The scene text names the component by its type, so it must be registered before a scene that
// uses it is loaded.
HH_REGISTER_COMPONENT(LevelTableHolder);

std::string TableScene(int firstModeLevels, int secondModeLevels) {
    auto levels = [](int n) {
        std::string list;
        // The comma goes before each level but the first, which keeps the JSON valid. The first
        // literal stops inside the objective's string, the index is added, and the next literal
        // closes the string, giving "Find the key 9" for the tenth level.
        for (int i = 0; i < n; ++i)
            list += std::string(i ? "," : "") +
                    R"({ "PlayerPos": "Spawn", "EndPointPos": "Exit", "LevelObjective": "Find the key )" +
                    std::to_string(i) + R"(", "EndCinTime": 4, "LevelTime": 90.5, "Pickables": ["Key"] })";
        return list;
    };
    return R"({ "objects": [ { "name": "Spawn" }, { "name": "Exit" }, { "name": "Key" },
        { "name": "Handler", "components": [ { "type": "LevelTableHolder", "GameModes": [
            { "GameLevels": [ )" +
           levels(firstModeLevels) + R"( ] }, { "GameLevels": [ )" + levels(secondModeLevels) + " ] } ] } ] } ] }";
}

class LevelTableTest : public GameTest {};

TEST_F(LevelTableTest, TwentyAndTenLevelsLoadWithTheirRecords) {
    Load(TableScene(20, 10));
    const auto& table = engine::GameObject::Find(engine, "Handler")->GetComponent<LevelTableHolder>()->GameModes;
    ASSERT_EQ(table.size(), 2u);
    // The last level of the second mode: reaching it shows that both lists were read to their end.
    const Levels& level = table[1].GameLevels[9];
    EXPECT_EQ(level.LevelObjective, "Find the key 9");
    EXPECT_EQ(level.EndCinTime, 4);
    EXPECT_FLOAT_EQ(level.LevelTime, 90.5f);
    EXPECT_EQ(level.PlayerPos.Get(), &engine::GameObject::Find(engine, "Spawn")->transform());
    ASSERT_EQ(level.Pickables.size(), 1u);
    EXPECT_EQ(level.Pickables[0].Get(), engine::GameObject::Find(engine, "Key"));
    EXPECT_FALSE(level.Nun) << "optional members stay empty";
}

TEST_F(LevelTableTest, AWrongSizeIsALoadErrorNamingTheField) {
    // Three plain objects come before the handler in the text, hence /objects/3 in the expected
    // error.
    const engine::Result<> loaded = engine.LoadSceneFromText("Test", TableScene(19, 10));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loaded.error(),
              "Test.json: /objects/3/components/0/GameModes: mode 0 must hold 20 levels (GameLevels), found 19");
}

}  // namespace
}  // namespace game::testing
