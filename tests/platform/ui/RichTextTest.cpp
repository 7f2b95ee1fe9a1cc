/*
 * Runs markup strings through RichText and compares the plain text and styled runs that come out,
 * then checks the same parsing behind a Text component loaded from a scene. Update takes the
 * markup with a base size and colour. The runs it leaves are slices of plain(), so each check
 * reads both results together. The table covers the tags, and a second test covers base sizes that
 * are out of range.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "tests/platform/core/EngineTestSupport.h"

namespace engine::testing {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 128.0f / 255.0f, 0, 1};

// One expected run, given by its text instead of by offsets. The test cuts the same slice out of
// plain() to compare.
struct Run {
    std::string text;
    float size;
    bool bold;
    Color color;
};

struct MarkupCase {
    const char* markup;
    const char* plain;
    std::vector<Run> runs;  // base style: size 20, white
};

// In the nested row, "a<b>b<size=30>c</size>d</b>e" gives five runs because the style changes at
// each tag. The c is both bold and 30, and the d falls back to 20 but stays bold until </b>. A tag
// left open holds to the end of the text.
const MarkupCase kMarkup[] = {
    {"plain", "plain", {{"plain", 20, false, kWhite}}},
    {"", "", {}},
    {"<size=35>42%</size>", "42%", {{"42%", 35, false, kWhite}}},
    {"a<b>b<size=30>c</size>d</b>e",
     "abcde",
     {{"a", 20, false, kWhite},
      {"b", 20, true, kWhite},
      {"c", 30, true, kWhite},
      {"d", 20, true, kWhite},
      {"e", 20, false, kWhite}}},
    {"<b><color=green>Ads >> loaded:</color></b> x",
     "Ads >> loaded: x",
     {{"Ads >> loaded:", 20, true, kGreen}, {" x", 20, false, kWhite}}},
    {"<color=#ff000080>x</color><color=#FF0000>y",
     "xy",
     {{"x", 20, false, {1, 0, 0, 128.0f / 255.0f}}, {"y", 20, false, kRed}}},
    {"<size=12.5>open to the end", "open to the end", {{"open to the end", 12.5f, false, kWhite}}},
    // Huge sizes are drawn at the largest size; one beyond a float stays text.
    {"<size=1e30>x", "x", {{"x", RichText::kMaxSize, false, kWhite}}},
    {"<size=1e39>x", "<size=1e39>x", {{"<size=1e39>x", 20, false, kWhite}}},
    // Overlapping tags: a closing tag ends the innermost open one of its kind.
    {"<b><size=30>x</b>y</size>z",
     "xyz",
     {{"x", 30, true, kWhite}, {"y", 30, false, kWhite}, {"z", 20, false, kWhite}}},
    {"<color=red><color=green>g</color>r</color>", "gr", {{"g", 20, false, kGreen}, {"r", 20, false, kRed}}},
    // Kept as written.
    {"<i>x</i>", "<i>x</i>", {{"<i>x</i>", 20, false, kWhite}}},
    {"<size=35", "<size=35", {{"<size=35", 20, false, kWhite}}},
    {"a<b", "a<b", {{"a<b", 20, false, kWhite}}},
    {"<size=abc>x</size>", "<size=abc>x</size>", {{"<size=abc>x</size>", 20, false, kWhite}}},
    {"<size=0>x<size=-3>", "<size=0>x<size=-3>", {{"<size=0>x<size=-3>", 20, false, kWhite}}},
    {"<color=#12345>x<color=nope>",
     "<color=#12345>x<color=nope>",
     {{"<color=#12345>x<color=nope>", 20, false, kWhite}}},
    {"x</b><>", "x</b><>", {{"x</b><>", 20, false, kWhite}}},
    {"<B>x", "<B>x", {{"<B>x", 20, false, kWhite}}},
    {"<<b>x", "<x", {{"<", 20, false, kWhite}, {"x", 20, true, kWhite}}},
};

TEST(RichTextTest, ParsesTheSubsetAndKeepsEverythingElseLiterally) {
    for (const MarkupCase& c : kMarkup) {
        // All rows share the checks below, so the trace tells which markup failed.
        SCOPED_TRACE(c.markup);
        RichText parsed;
        parsed.Update(c.markup, 20.0f, kWhite);
        EXPECT_EQ(parsed.plain(), c.plain);
        // This must stop the test on a mismatch, because the loop indexes parsed.runs() by the
        // expected count.
        ASSERT_EQ(parsed.runs().size(), c.runs.size());
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            const TextRun& run = parsed.runs()[i];
            // Offsets count characters of the plain text, not of the markup: in
            // "<size=35>42%</size>" the run begins at 0 and has length 3.
            EXPECT_EQ(parsed.plain().substr(run.begin, run.length), c.runs[i].text) << "run " << i;
            EXPECT_FLOAT_EQ(run.size, c.runs[i].size) << "run " << i;
            EXPECT_EQ(run.bold, c.runs[i].bold) << "run " << i;
            EXPECT_EQ(run.color, c.runs[i].color) << "run " << i;
        }
    }
}

// A base size is forced into range, unlike a size tag of 0 or -3, which stays in the text as
// written. Infinity becomes 0, not kMaxSize as the finite 1e30 does.
TEST(RichTextTest, BaseSizesOutsideTheRangeAreKeptInIt) {
    const struct {
        float given, drawn;
    } cases[] = {{1e30f, RichText::kMaxSize},
                 {-4.0f, 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        RichText parsed;
        parsed.Update("x", c.given, kWhite);
        ASSERT_EQ(parsed.runs().size(), 1u);
        // NaN never equals anything, so this also fails if a NaN reaches the run.
        EXPECT_EQ(parsed.runs()[0].size, c.drawn);
    }
}

class TextTest : public EngineTest {};

TEST_F(TextTest, FollowsChangesOfTextAndBaseStyle) {
    // The size tag splits the text in two: "1%" at 35, then " left" in the base style of 18 and
    // red. Run 1 is therefore the one that shows the base style.
    Load(R"({ "objects": [ { "name": "Label", "components": [
        { "type": "Text", "text": "<size=35>1%</size> left", "fontSize": 18, "color": "#ff0000", "alignment": "middleLeft" } ] } ] })");
    auto* label = GameObject::Find(engine, "Label")->GetComponent<Text>();
    EXPECT_EQ(label->plainText(), "1% left");
    EXPECT_EQ(label->alignment, TextAlignment::MiddleLeft);
    ASSERT_EQ(label->runs().size(), 2u);
    EXPECT_EQ(label->runs()[1].size, 18.0f);
    EXPECT_EQ(label->runs()[1].color, kRed);

    // The fields are written directly, with no call to announce the change, so the next runs() has
    // to reflect them.
    label->fontSize = 22.0f;
    label->color = kWhite;
    EXPECT_EQ(label->runs()[1].size, 22.0f);
    EXPECT_EQ(label->runs()[1].color, kWhite);
    // The tag now encloses the whole text, which leaves one run and no run 1 to read.
    label->text = "<size=35>100%</size>";
    EXPECT_EQ(label->plainText(), "100%");
    EXPECT_EQ(label->runs().size(), 1u);
}

}  // namespace
}  // namespace engine::testing
