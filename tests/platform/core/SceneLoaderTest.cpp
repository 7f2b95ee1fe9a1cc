/*
 * Checks how scene text becomes live objects, and what is reported when it cannot. The fixture
 * components describe their fields to the type registry, which lets the loader fill them by name,
 * WriteFields write them back, and Require name an unset one. Good scenes are loaded and inspected
 * through those components. Bad scenes run through a parameterised test that compares the error
 * with its expected path and text, and the last test probes the limits on nesting, object count
 * and expanded size.
 */
#include <gmock/gmock.h>

#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"
#include "tests/platform/core/EngineTestSupport.h"
#include "tests/platform/core/Probe.h"
#include "tests/support/CaseName.h"

namespace engine::testing {
namespace {

// A plain record rather than a component. Its Describe lists the members under their own names,
// which are the keys used in the scene text, so renaming a member also changes the key.
struct Entry {
    std::string Title;
    int Time = 0;
    Ref<GameObject> Target;
    template <class T>
    static void Describe(T& t) {
        t.field(HH_MEMBER(Title)).field(HH_MEMBER(Time)).field(HH_MEMBER(Target));
    }
};

// Gathers the harder kinds of field in one component: a list of records, a component reference, an
// event, a vector and a colour. A member left out of Describe would be an unknown field to the
// loader.
class Table : public Component {
public:
    std::vector<Entry> Entries;
    Ref<Probe> Helper;
    Event OnDone;
    glm::vec3 Offset{0.0f};
    Color Tint;
    template <class T>
    static void Describe(T& t) {
        t.field(HH_MEMBER(Entries))
            .field(HH_MEMBER(Helper))
            .field(HH_MEMBER(OnDone))
            .field(HH_MEMBER(Offset))
            .field(HH_MEMBER(Tint));
    }
};
// Registration makes the name usable as a "type" in scene text; without it the loads below would
// fail with an unknown component type.
HH_REGISTER_COMPONENT(Table);

class SceneLoaderTest : public EngineTest {};

TEST_F(SceneLoaderTest, ReadsRecordsReferencesTemplatesAndBindings) {
    Load(R"({ "scene": "Test",
      "templates": { "Tagged": { "tag": "Door", "components": [ { "type": "Probe", "label": "door", "speed": 2 } ] } },
      "objects": [
        { "name": "Root", "children": [ { "name": "Leaf" } ] },
        { "use": "Tagged", "name": "Door1", "transform": { "position": [1, 2, 3] },
          "components": [ { "type": "Probe", "speed": 5 } ] },
        { "name": "T", "components": [ { "type": "Table",
            "Entries": [ { "Title": "one", "Time": 3, "Target": "Root/Leaf" }, { "Title": "two", "Target": null } ],
            "Helper": "Door1", "Offset": [0, 1, 0], "Tint": "#ff000080",
            "OnDone": [ { "target": "Door1", "method": "Probe.Add", "arg": 4 } ] } ] } ] })");
    auto* door = GameObject::Find(engine, "Door1");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->tag, "Door");
    EXPECT_EQ(door->transform().localPosition, glm::vec3(1, 2, 3));
    EXPECT_EQ(door->components().size(), 1u) << "a component of the template's type merges";
    // The using object's speed of 5 replaces the template's 2, while the label it does not mention
    // keeps the template's value, "door".
    EXPECT_FLOAT_EQ(door->GetComponent<Probe>()->speed, 5.0f);
    EXPECT_EQ(door->GetComponent<Probe>()->label, "door");

    auto* table = GameObject::Find(engine, "T")->GetComponent<Table>();
    ASSERT_EQ(table->Entries.size(), 2u);
    EXPECT_EQ(table->Entries[0].Time, 3);
    // A reference can be a path from a root object down to a child, as "Root/Leaf" is here.
    EXPECT_EQ(table->Entries[0].Target.Get(), GameObject::Find(engine, "Leaf"));
    // An explicit null is accepted and leaves the reference empty, without an error.
    EXPECT_FALSE(table->Entries[1].Target);
    // The scene names only the object; the field's type, Ref<Probe>, decides which of its
    // components is bound.
    EXPECT_EQ(table->Helper.Get(), door->GetComponent<Probe>());
    // The alpha byte 80 is hexadecimal for 128, and 128 / 255 is about 0.502, hence the tolerance.
    EXPECT_NEAR(table->Tint.a, 0.5f, 0.01f);
    table->OnDone.Invoke();
    // The binding's "arg" of 4 reaches Probe.Add when the event is invoked, which shows that
    // target, method and argument were all resolved.
    EXPECT_EQ(door->GetComponent<Probe>()->count, 4);
}

// What the registry writes back reads in again as the same values: the scenario runner's state
// checks compare through it.
TEST_F(SceneLoaderTest, FieldsReadBackAsTheSceneWroteThem) {
    Load(
        R"({ "objects": [ { "name": "Root", "children": [ { "name": "Leaf", "components": [ { "type": "Probe" } ] } ] },
        { "name": "T", "components": [ { "type": "Table",
            "Entries": [ { "Title": "one", "Time": 3, "Target": "Root/Leaf" } ], "Helper": "Leaf",
            "Offset": [0, 1.5, 0], "Tint": [1, 0, 0, 0.5],
            "OnDone": [ { "target": "Leaf", "method": "Probe.Add", "arg": 4 } ] } ] } ] })");
    const auto* table = GameObject::Find(engine, "T")->GetComponent<Table>();
    // References come back as full paths, so the "Leaf" given on input is expected as "Root/Leaf".
    // The fractions used, 1.5 and 0.5, are exact in binary, so the JSON values can be compared for
    // equality.
    EXPECT_EQ(WriteFields(*TypeRegistry::Find<Table>(), table), nlohmann::json::parse(R"({
        "Entries": [ { "Title": "one", "Time": 3, "Target": "Root/Leaf" } ], "Helper": "Root/Leaf",
        "Offset": [0, 1.5, 0], "Tint": [1, 0, 0, 0.5],
        "OnDone": [ { "target": "Root/Leaf", "method": "Probe.Add", "arg": 4 } ] })"));
}

// A missing required reference names the field that holds it, found from the member itself,
// for a list element as for a single reference.
TEST_F(SceneLoaderTest, RequireNamesTheFieldOfTheMemberPassed) {
    Load(
        R"({ "objects": [ { "name": "T", "components": [ { "type": "Table", "Entries": [ { "Title": "a" } ] } ] } ] })");
    const auto* table = GameObject::Find(engine, "T")->GetComponent<Table>();
    EXPECT_EQ(table->Require(table->Helper), nullptr);
    // The reference sits inside a list element, so the name reported is that of the component's
    // own field, Entries, not Target.
    EXPECT_EQ(table->Require(table->Entries[0].Target), nullptr);
    // This reference is a local variable and no member of the table, so no field name can be found
    // and the message falls back to the referenced type.
    const Ref<Probe> elsewhere;
    EXPECT_EQ(table->Require(elsewhere), nullptr);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "Table on 'T': required field 'Helper' is not set");
    EXPECT_EQ(log.Lines()[1].text, "Table on 'T': required field 'Entries' is not set");
    EXPECT_EQ(log.Lines()[2].text, "Table on 'T': no Probe is alive");
}

// One row of the error tables: what labels the case, and json is the complete scene text handed to
// the loader.
struct BadScene {
    const char* what;
    const char* json;
    // Null means the text is not valid JSON at all; then only the start of the error is checked.
    const char* message;  // the whole error line after "Test.json: "
};

class SceneLoaderErrors : public EngineTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneLoaderErrors, OneMessageNamesFilePathAndExpectation) {
    const Result<> loaded = engine.LoadSceneFromText("Test", GetParam().json);
    EXPECT_FALSE(loaded);
    const std::string& error = loaded.error();
    // The remainder of a syntax error is left open, so the exact match applies just to rows that
    // give a message.
    if (GetParam().message)
        EXPECT_EQ(error, std::string("Test.json: ") + GetParam().message);
    else
        EXPECT_THAT(error, ::testing::StartsWith("Test.json: not valid JSON"));
    // Several rows fail after valid objects or components have been described, so this also covers
    // a load that stops part way.
    EXPECT_EQ(engine.componentCount(), 0u) << "a failed load leaves nothing behind";
}

// Paths count from zero in the order written. In the ambiguous name row the two objects called B
// take 0 and 1, so the fault lies at /objects/2; in the missing argument row the Table follows a
// Probe and is components/1. The out of range row uses 99999999999, which is beyond a 32-bit int,
// whose largest value is 2147483647. Each row expects the complete message, so rewording an error
// in the loader means updating it here.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoaderErrors,
    ::testing::Values(
        BadScene{"not json", R"({ "objects": [ )", nullptr},
        BadScene{"unknown top key", R"({ "object": [] })", "/object: unknown field 'object' of a scene"},
        BadScene{"wrong scene name", R"({ "scene": "Other" })", "/scene: expected the scene's own name \"Test\""},
        BadScene{"missing name", R"({ "objects": [ {} ] })",
                 "/objects/0/name: expected the object's name (a non-empty text)"},
        BadScene{"unknown type", R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })",
                 "/objects/0/components/0/type: unknown component type 'Nope'"},
        BadScene{"unknown field",
                 R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "lable": "x" } ] } ] })",
                 "/objects/0/components/0/lable: unknown field 'lable' of Probe"},
        BadScene{"wrong kind",
                 R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "speed": "fast" } ] } ] })",
                 "/objects/0/components/0/speed: expected a number, found a text"},
        BadScene{"dangling reference",
                 R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "other": "Ghost" } ] } ] })",
                 "/objects/0/components/0/other: no object 'Ghost'"},
        BadScene{
            "ambiguous name",
            R"({ "objects": [ { "name": "B" }, { "name": "B" }, { "name": "A", "components": [ { "type": "Probe", "other": "B" } ] } ] })",
            "/objects/2/components/0/other: 2 objects are named 'B' (B, B): use a path"},
        BadScene{"bad path",
                 R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "other": "A/Kid" } ] } ] })",
                 "/objects/0/components/0/other: no object 'A/Kid' (no 'Kid' under 'A')"},
        BadScene{
            "unknown method",
            R"({ "objects": [ { "name": "A", "components": [ { "type": "Table", "OnDone": [ { "target": "A", "method": "Probe.Tock" } ] } ] } ] })",
            "/objects/0/components/0/OnDone/0/method: unknown method 'Tock' of Probe"},
        BadScene{
            "target lacks type",
            R"({ "objects": [ { "name": "A", "components": [ { "type": "Table", "OnDone": [ { "target": "A", "method": "Probe.Tick" } ] } ] } ] })",
            "/objects/0/components/0/OnDone/0/target: object 'A' has no Probe for Probe.Tick"},
        BadScene{
            "missing argument",
            R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe" }, { "type": "Table", "OnDone": [ { "target": "A", "method": "Probe.Add" } ] } ] } ] })",
            "/objects/0/components/1/OnDone/0/method: Probe.Add takes an integer: add \"arg\""},
        BadScene{
            "integer out of range",
            R"({ "objects": [ { "name": "A", "components": [ { "type": "Table", "Entries": [ { "Time": 99999999999 } ] } ] } ] })",
            "/objects/0/components/0/Entries/0/Time: integer out of range"},
        BadScene{"unknown template", R"({ "objects": [ { "use": "Ghost", "name": "A" } ] })",
                 "/objects/0/use: unknown template 'Ghost'"},
        BadScene{"bad colour",
                 R"({ "objects": [ { "name": "A", "components": [ { "type": "Table", "Tint": "red" } ] } ] })",
                 "/objects/0/components/0/Tint: expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"red\""}),
    testsupport::CaseName());

// An error inside a template's objects names the template, where a person fixes it, and the object that
// used it; what the using object itself says is named where it says it.
INSTANTIATE_TEST_SUITE_P(
    Templates, SceneLoaderErrors,
    ::testing::Values(
        BadScene{
            "template component field",
            R"({ "templates": { "Btn": { "components": [ { "type": "Probe", "speed": "fast" } ] } },
                      "objects": [ { "use": "Btn", "name": "A" } ] })",
            "/templates/Btn/components/0/speed: expected a number, found a text (in the template used at /objects/0)"},
        BadScene{
            "template child",
            R"({ "templates": { "Btn": { "children": [ { "name": "Label", "components": [ { "type": "Probe", "lable": 1 } ] } ] } },
                      "objects": [ { "name": "Menu", "children": [ { "name": "X" }, { "use": "Btn", "name": "A" } ] } ] })",
            "/templates/Btn/children/0/components/0/lable: unknown field 'lable' of Probe (in the template used at "
            "/objects/0/children/1)"},
        BadScene{"template used by a template",
                 R"({ "templates": { "Base": { "components": [ { "type": "Probe", "other": "Ghost" } ] },
                                     "Btn": { "use": "Base", "tag": "B" } },
                      "objects": [ { "use": "Btn", "name": "A" } ] })",
                 "/templates/Base/components/0/other: no object 'Ghost' (in the template used at /objects/0)"},
        BadScene{"field of a template's component set by the using object",
                 R"({ "templates": { "Btn": { "components": [ { "type": "Probe", "speed": 1 } ] } },
                      "objects": [ { "use": "Btn", "name": "A", "components": [ { "type": "Probe", "speed": "fast" } ] } ] })",
                 "/objects/0/components/0/speed: expected a number, found a text"},
        BadScene{"child added by the using object",
                 R"({ "templates": { "Btn": { "children": [ { "name": "L1" }, { "name": "L2" } ] } },
                      "objects": [ { "use": "Btn", "name": "A", "children": [ { "name": "C", "active": 3 } ] } ] })",
                 "/objects/0/children/0/active: expected true or false, found an integer"},
        BadScene{"component added by a template over its base",
                 R"({ "templates": { "Base": { "components": [ { "type": "Probe" } ] },
                                     "Btn": { "use": "Base", "components": [ { "type": "Table", "Tint": 1 } ] } },
                      "objects": [ { "use": "Btn", "name": "A" } ] })",
                 "/templates/Btn/components/0/Tint: expected a colour: \"#rrggbb\" or \"#rrggbbaa\", found an integer "
                 "(in the template used at /objects/0)"},
        BadScene{"template that is not a record",
                 R"({ "templates": { "Btn": [] }, "objects": [ { "use": "Btn", "name": "A" } ] })",
                 "/templates/Btn: expected an object record, found a list"}),
    testsupport::CaseName());

// Wraps a leaf in the given number of parents, so the result is levels + 1 objects deep: Nested(2)
// is N, N, Leaf. Each parent adds two levels of JSON, its record and its children list, which is
// why the file's depth limit can be reached separately from the object limit.
std::string Nested(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({ "name": "N", "children": [ )";
    text += R"({ "name": "Leaf" })";
    for (int i = 0; i < levels; ++i) text += " ] }";
    return text;
}

// Templates that multiply: each level uses the next one ten times.
std::string Multiplying(int levels) {
    // T0 is the root and the template numbered levels is a bare object, so the total is the sum of
    // the powers of ten up to 10^levels. The text itself grows only by ten short uses per level.
    std::string templates;
    for (int i = 0; i < levels; ++i) {
        std::string children;
        for (int k = 0; k < 10; ++k)
            children += std::string(k ? ", " : "") + R"({ "use": "T)" + std::to_string(i + 1) + R"(" })";
        // The trailing comma is valid because the final template, appended after the loop, follows
        // it.
        templates += R"("T)" + std::to_string(i) + R"(": { "name": "X", "children": [ )" + children + " ] }, ";
    }
    templates += R"("T)" + std::to_string(levels) + R"(": { "name": "X" })";
    return R"({ "templates": { )" + templates + R"( }, "objects": [ { "use": "T0" } ] })";
}

TEST_F(SceneLoaderTest, WhatAScenePromisesToBuildIsBounded) {
    struct Case {
        std::string what;
        std::string json;
        std::string message;
    };
    // One hundred uses of a 700000 character tag come to 70000000 bytes, just over 64 MiB
    // (67108864), while the text of the scene holds the tag only once.
    const std::string bigText(700000, 'x');
    std::string manyUses;
    for (int i = 0; i < 100; ++i) manyUses += std::string(i ? ", " : "") + R"({ "use": "Big" })";
    const std::vector<Case> cases = {
        {"children nested past the object limit", R"({ "objects": [ )" + Nested(50) + " ] }",
         "/objects/0" +
             [] {
                 // Builds the path of the first object that is too deep. /objects/0 is level 1, so
                 // 48 steps of /children/0 lead to level 49. Nested(50) stays under 128 levels of
                 // JSON, so the object limit is the one that answers.
                 std::string p;
                 for (int i = 0; i < 48; ++i) p += "/children/0";
                 return p;
             }() +
             ": objects nest deeper than 48 levels"},
        {"children nested past the file's depth", R"({ "objects": [ )" + Nested(5000) + " ] }",
         "lists and records nest deeper than 128 levels"},
        {"templates multiplying past the object count", Multiplying(5), "the scene expands to more than 50000 objects"},
        {"a large template used often",
         R"({ "templates": { "Big": { "name": "B", "tag": ")" + bigText + R"(" } }, "objects": [ )" + manyUses + " ] }",
         "templates expand to more than 64 MiB of objects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<> loaded = engine.LoadSceneFromText("Test", c.json);
        EXPECT_FALSE(loaded);
        const std::string& error = loaded.error();
        // A search is used instead of equality because some rows give only part of the message.
        // The printed error is cut to 300 characters since these inputs can make it very long.
        EXPECT_NE(error.find(c.message), std::string::npos) << error.substr(0, 300);
        EXPECT_TRUE(error.starts_with("Test.json: ")) << error.substr(0, 300);
    }
    // Just inside the limits, the same shapes load.
    Load(R"({ "objects": [ )" + Nested(47) + " ] }");
    // One level fewer than the refused case: 1 + 10 + 100 + 1000 + 10000 = 11111 objects, under
    // the limit of 50000, whereas five levels would make 111111. Nested(47) above is likewise
    // exactly 48 objects deep.
    Load(Multiplying(4));
    EXPECT_EQ(engine.activeScene().objects().size(), 11111u);
}

}  // namespace
}  // namespace engine::testing
