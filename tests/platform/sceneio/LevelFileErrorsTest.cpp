// A mistake inside a level file's objects that only the scene loader can see (a component's field, a
// reference, a template) is reported at the level file's line, as the file's own mistakes are.
#include <gmock/gmock.h>

#include "platform/core/AssetsFolder.h"
#include "tests/platform/core/EngineTestSupport.h"
#include "tests/support/CaseName.h"

namespace engine::testing {
namespace {

// One row of the table: a level file with one mistake, the scene's templates it is loaded with,
// and the whole error expected.
struct WrongLevel {
    const char* what;
    const char* level;      // under tests/fixtures/levels/wrong/
    const char* templates;  // the scene's
    const char* message;    // {dir} stands for the fixtures' folder of wrong levels
};

class LevelFileErrors : public EngineTest, public ::testing::WithParamInterface<WrongLevel> {
protected:
    // Level names in the scene are looked up from this folder, which is why the scene below can
    // say "wrong/" and a file name.
    LevelFileErrors() { engine.Get<AssetsFolder>().Set(HH_TEST_FIXTURES); }
};

TEST_P(LevelFileErrors, NameTheLevelFileTheLineAndTheField) {
    const WrongLevel& c = GetParam();
    // The templates are pasted in as raw JSON, so a row must give a complete object, "{}" at the
    // least.
    const std::string scene = std::string(R"({"templates": )") + c.templates +
                              R"(, "objects": [{"name": "Level", "floorPlan": "wrong/)" + c.level + R"("}]})";
    const Result<> loaded = engine.LoadSceneFromText("Test", scene);
    ASSERT_FALSE(loaded);
    std::string message = c.message;
    // Replaces the first "{dir}", five characters long. Each message must contain it: without a
    // match, replace would throw for a position past the end.
    message.replace(message.find("{dir}"), 5, HH_TEST_FIXTURES "/levels/wrong/");
    // The whole text is compared, so a wrong line number or any extra wording fails.
    EXPECT_EQ(loaded.error(), message);
    EXPECT_EQ(engine.componentCount(), 0u) << "a failed load leaves nothing behind";
}

// The place reported follows whoever wrote the faulty value. Two rows share template.level:
// without the template, the level's line is at fault; with a template that is itself broken, the
// error names the scene's template and mentions the level's line only as the place of use. In
// merged.level the template's speed is a proper number and the level overrides it with a text, so
// the level's line is reported again.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelFileErrors,
    ::testing::Values(
        WrongLevel{"field of the wrong kind", "field.level", "{}",
                   "{dir}field.level:10: Probe.speed: expected a number, found a text"},
        WrongLevel{"unknown component type", "unknown-type.level", "{}",
                   "{dir}unknown-type.level:8: components[0].type: unknown component type 'Lantern'"},
        WrongLevel{
            "reference that does not resolve", "reference.level", "{}",
            "{dir}reference.level:10: Probe.other: no object 'Level/Guard/Ghost' (no 'Ghost' under 'Level/Guard')"},
        WrongLevel{"unknown template", "template.level", "{}", "{dir}template.level:9: use: unknown template 'Patrol'"},
        WrongLevel{"template that breaks where a level uses it", "template.level",
                   R"({"Patrol": {"components": [{"type": "Probe", "other": "Ghost"}]}})",
                   "Test.json: /templates/Patrol/components/0/other: no object 'Ghost' (in the template used at "
                   "{dir}template.level:9)"},
        WrongLevel{"template's field set by the level's object", "merged.level",
                   R"({"Patrol": {"components": [{"type": "Probe", "speed": 1}]}})",
                   "{dir}merged.level:9: Probe.speed: expected a number, found a text"},
        WrongLevel{"child's field", "child.level", "{}",
                   "{dir}child.level:10: active: expected true or false, found an integer"},
        WrongLevel{"object the legend places", "legend.level", "{}",
                   "{dir}legend.level:4: Probe.speed: expected a number, found a text"}),
    testsupport::CaseName());

}  // namespace
}  // namespace engine::testing
