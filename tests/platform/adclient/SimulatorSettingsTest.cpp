/*
 * Checks how simulator settings are read from JSON: the defaults, the merging of ad units, the
 * wording of errors and the effect on a running network. Parse() takes text plus a name used as
 * the prefix of its errors, Load() takes a file, and ConfigureFromFile() also puts the result into
 * use. Most tests need only the settings type and run without the fixture. The last one uses it,
 * because it has to see that a bad file changes nothing and that a good one affects later ad
 * loads.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "AdClientTestSupport.h"
#include "platform/adclient/InterstitialAd.h"

namespace engine::ads::testing {
namespace {

TEST(AdClientSettings, TheShippedFileLoadsAndKnowsThePublishedTestUnits) {
    const Result<SimulatorSettings> loaded = SimulatorSettings::Load(SimulatorSettings::DefaultFile());
    ASSERT_TRUE(loaded) << loaded.error();
    const SimulatorSettings& settings = *loaded;
    // The banner, interstitial, rewarded and app-open tests use these units, which must always
    // fill in the shipped file for it to be predictable.
    for (const char* unit : {kTestBanner, kTestInterstitial, kTestRewarded, kTestAppOpen}) {
        ASSERT_NE(settings.FindUnit(unit), nullptr) << unit;
        EXPECT_EQ(settings.FindUnit(unit)->fillProbability, 1.0);
    }
    EXPECT_EQ(settings.autoCloseSeconds, 5);
}

TEST(AdClientSettings, FieldsLeftOutKeepTheirDefaultsAndTheTestUnitsStayKnown) {
    // Sets some fields and leaves out others, such as initLatencySeconds, to tell the two apart.
    // The explicit 0 for autoCloseSeconds must survive as a value of its own.
    const Result<SimulatorSettings> parsed = SimulatorSettings::Parse(R"({
        "seed": 42, "loadLatencySeconds": [0.1, 0.3], "autoCloseSeconds": 0,
        "adUnits": { "my-unit": { "fillProbability": 0.25, "outcomes": ["timeout", "fill"],
                                  "failure": "failToShow", "valueMicros": 7, "rewardType": "gems",
                                  "rewardAmount": 2.5, "expiresAfterSeconds": 60 } },
        "consent": { "geography": "other", "answer": "dismiss" } })",
                                                                      "test.json");
    ASSERT_TRUE(parsed) << parsed.error();
    const SimulatorSettings& settings = *parsed;
    EXPECT_EQ(settings.seed, 42u);
    EXPECT_EQ(settings.loadLatencySeconds.min, 0.1);
    EXPECT_EQ(settings.loadLatencySeconds.max, 0.3);
    EXPECT_EQ(settings.autoCloseSeconds, 0);
    // Compares with a default-constructed object instead of a number, so the test holds if the
    // default changes.
    EXPECT_EQ(settings.initLatencySeconds, SimulatorSettings{}.initLatencySeconds);
    const AdUnitSettings* unit = settings.FindUnit("my-unit");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->fillProbability, 0.25);
    EXPECT_EQ(unit->outcomes, (std::vector<LoadOutcome>{LoadOutcome::Timeout, LoadOutcome::Fill}));
    EXPECT_EQ(unit->failure, LoadOutcome::FailToShow);
    EXPECT_EQ(unit->valueMicros, 7);
    // The reward is put together from the separate rewardType and rewardAmount fields, and the
    // amount may be fractional.
    EXPECT_EQ(unit->reward().type, "gems");
    EXPECT_EQ(unit->reward().amount, 2.5);
    EXPECT_EQ(unit->expiresAfterSeconds, 60);
    // Listing units in the JSON adds to the built-in test units and does not replace them, while a
    // unit in neither place is not found.
    EXPECT_NE(settings.FindUnit(kTestInterstitial), nullptr);
    EXPECT_EQ(settings.FindUnit("other-unit"), nullptr);
    EXPECT_EQ(settings.consent.geography, ConsentGeography::Other);
    EXPECT_EQ(settings.consent.answer, ConsentAnswer::Dismiss);
}

// One malformed text and the complete error it must produce; the name becomes part of the test's
// name.
struct MalformedCase {
    const char* name;
    const char* text;
    const char* error;  // the whole message after "bad.json: "
};

class AdClientMalformedSettings : public ::testing::TestWithParam<MalformedCase> {};

// The message is compared as a whole, so a change to its wording, or to the list of accepted
// values, has to be made in the cases as well.
TEST_P(AdClientMalformedSettings, AreRefusedWithTheFieldNamed) {
    const Result<SimulatorSettings> parsed = SimulatorSettings::Parse(GetParam().text, "bad.json");
    EXPECT_FALSE(parsed);
    EXPECT_EQ(parsed.error(), std::string("bad.json: ") + GetParam().error);
}

// Each message starts with the path to the offending value. Keys are joined as they stand, so the
// unit "u/1" adds its own slash, and list positions count from 0: the bad 3 in ["fill", 3] is at
// /adUnits/u/1/outcomes/1. The accepted words differ by field, as "none" is valid for failure but
// not in outcomes, where "fill" is. Unknown fields are refused, so a misspelt name cannot pass
// unnoticed as a default.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdClientMalformedSettings,
    ::testing::Values(
        MalformedCase{"NotAnObject", "[1]", "/: expected a record, found a list"},
        MalformedCase{"UnknownField", R"({"autoClose": 5})", "/autoClose: unknown field 'autoClose'"},
        MalformedCase{"SecondsAsText", R"({"autoCloseSeconds": "5"})",
                      "/autoCloseSeconds: expected a number, found a text"},
        MalformedCase{"NegativeSeconds", R"({"initLatencySeconds": -1})",
                      "/initLatencySeconds: expected seconds (a number of at least 0)"},
        MalformedCase{"NegativeSeed", R"({"seed": -1})",
                      "/seed: expected a whole number of at least 0, found an integer"},
        MalformedCase{"FractionalSeed", R"({"seed": 1.5})",
                      "/seed: expected a whole number of at least 0, found a number with a fraction"},
        MalformedCase{"LatencyRangeBackwards", R"({"loadLatencySeconds": [2, 1]})",
                      "/loadLatencySeconds: expected [min, max] seconds with 0 <= min <= max"},
        MalformedCase{"LatencyNotARange", R"({"loadLatencySeconds": 1})",
                      "/loadLatencySeconds: expected [min, max] seconds, found an integer"},
        MalformedCase{"FillAboveOne", R"({"adUnits": {"u/1": {"fillProbability": 1.5}}})",
                      "/adUnits/u/1/fillProbability: expected a number from 0 to 1"},
        MalformedCase{"UnknownFailure", R"({"adUnits": {"u/1": {"failure": "sometimes"}}})",
                      "/adUnits/u/1/failure: expected one of none, noFill, networkError, timeout, failToShow, found "
                      "\"sometimes\""},
        MalformedCase{"BadScriptedOutcome", R"({"adUnits": {"u/1": {"outcomes": ["fill", 3]}}})",
                      "/adUnits/u/1/outcomes/1: expected one of fill, noFill, networkError, timeout, failToShow, found "
                      "an integer"},
        MalformedCase{"NegativeValue", R"({"adUnits": {"u/1": {"valueMicros": -5}}})",
                      "/adUnits/u/1/valueMicros: expected a whole number of at least 0"},
        MalformedCase{"UnknownUnitField", R"({"adUnits": {"u/1": {"fill": 1}}})",
                      "/adUnits/u/1/fill: unknown field 'fill'"},
        MalformedCase{"UnitNotAnObject", R"({"adUnits": {"u/1": true}})",
                      "/adUnits/u/1: expected a record, found true/false"},
        MalformedCase{"BadGeography", R"({"consent": {"geography": "mars"}})",
                      "/consent/geography: expected one of EEA, other, found \"mars\""},
        MalformedCase{"FlagAsNumber", R"({"consent": {"formAvailable": 1}})",
                      "/consent/formAvailable: expected true or false, found an integer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdClientSettings, BrokenJsonNamesTheFileAndWhere) {
    // The comma after the 1 promises another field, but the third line holds only the closing
    // brace, so that is where parsing stops.
    const std::string error = SimulatorSettings::Parse("{\n  \"seed\": 1,\n}", "bad.json").error();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // without fixing the parser's own wording after it.
    EXPECT_EQ(error.rfind("bad.json: not valid JSON: ", 0), 0u) << error;
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

TEST_F(AdClientTest, AFileThatFailsToLoadLeavesTheNetworkAsItWas) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "adclient-settings";
    std::filesystem::create_directories(dir);
    const auto file = dir / "simulator.json";
    // The stream is a temporary, so the file is closed and flushed at the end of this statement,
    // before the network reads it.
    std::ofstream(file) << R"({"adUnits": {"u/1": {"fillProbability": "high"}}})";

    settings.seed = 5;
    Apply();
    const std::string error = AdNetwork::ConfigureFromFile(file).error();
    EXPECT_EQ(error.rfind(file.string() + ": /adUnits/u/1/fillProbability: ", 0), 0u) << error;
    // The seed set through Apply() is still in force, so the new settings take effect only after
    // the whole file has been accepted.
    EXPECT_EQ(AdNetwork::Settings().seed, 5u);
    EXPECT_EQ(AdNetwork::ConfigureFromFile(dir / "missing.json").error(),
              (dir / "missing.json").string() + ": no such file");

    // Writing again through a new stream truncates the file, so nothing of the malformed text is
    // left. The empty record lists the unit without setting any of its fields.
    std::ofstream(file) << R"({"seed": 6, "adUnits": {"u/1": {}}})";
    EXPECT_TRUE(AdNetwork::ConfigureFromFile(file));
    EXPECT_EQ(AdNetwork::Settings().seed, 6u);
    bool filled = false;
    // The callback receives a null ad when the load fails, so the flag turns true only for a
    // filled one.
    InterstitialAd::Load("u/1", AdRequest{}, [&](auto ad, auto) { filled = ad != nullptr; });
    Run(1.0);
    EXPECT_TRUE(filled) << "a listed unit fills by default";
}

}  // namespace
}  // namespace engine::ads::testing
