/*
 * Plays scenario texts against the real game, headless, and checks the outcome together with the
 * failure line that names file and line. Play does the whole round: it parses the text, boots a
 * GameSession, runs the script with a ScenarioRunner and keeps the failure text in the fixture. A
 * table of failing scripts runs through it as a parameterised test, and one valid script shows the
 * way to Done.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>

#include "app/GameSession.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"

namespace app {
namespace {

using ::testing::HasSubstr;

class ScenarioRunnerTest : public ::testing::Test {
protected:
    ScenarioRunnerTest() {
        options.headless = true;
        options.script = "test.scn";
        options.dataDir =
            (std::filesystem::temp_directory_path() / ("hh-runner-" + std::to_string(::getpid()))).string();
        // Tests in one process use the same path in turn, so each boot asks for an emptied folder.
        options.freshData = true;
    }
    // The session is local to Play and already gone by now, so nothing in this process still works
    // in the folder.
    ~ScenarioRunnerTest() override { std::filesystem::remove_all(options.dataDir); }

    // Boots the real game and plays the script; returns the outcome and keeps the failure line.
    ScenarioRunner::Outcome Play(const std::string& text) {
        // The text is parsed from memory; the name given with it is what appears in front of the
        // line number in messages.
        auto script = ScenarioScript::FromText("test.scn", text);
        // A text that does not parse ends here as BadScript, before any game is booted.
        if (!script) {
            failure = script.error();
            return ScenarioRunner::Outcome::BadScript;
        }
        GameSession session(options);
        const engine::Result<> booted = session.Boot();
        // ASSERT needs a function returning void, so a failed boot is recorded as a test failure
        // and the script is run all the same.
        EXPECT_TRUE(booted) << booted.error();
        // The step is one sixtieth of a second, so 'wait 1' stands for about 60 frames.
        ScenarioRunner runner(session, 1.0f / 60.0f);
        auto outcome = runner.Run(*script);
        // Kept in the fixture because the runner goes away when Play returns. After a success the
        // tests print it only if the outcome was wrong.
        failure = runner.failure();
        session.Quit();
        return outcome;
    }

    CommandLine options;
    std::string failure;
};

struct Case {
    const char* script;
    ScenarioRunner::Outcome outcome;
    const char* failure;  // expected part of the failure line
};

// ScenarioRunnerTest is already a Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ScenarioRunnerErrors : public ScenarioRunnerTest, public ::testing::WithParamInterface<Case> {};

// The outcome and the message are checked separately, so a right message with the wrong kind of
// failure does not pass.
TEST_P(ScenarioRunnerErrors, NameTheFileAndLine) {
    EXPECT_EQ(Play(GetParam().script), GetParam().outcome);
    EXPECT_THAT(failure, HasSubstr(GetParam().failure));
}

using O = ScenarioRunner::Outcome;
INSTANTIATE_TEST_SUITE_P(
    Table, ScenarioRunnerErrors,
    ::testing::Values(
        Case{"# typo below\nwiat 1\n", O::BadScript, "test.scn:2: unknown command 'wiat'"},
        Case{"wait\n", O::BadScript, "test.scn:1: 'wait' takes 1 words, found 0"},
        Case{"wait soon\n", O::BadScript, "test.scn:1: wait: expected a number, found 'soon'"},
        Case{"expect-text Title \"unclosed\n", O::BadScript, "test.scn:1: unterminated quoted text"},
        Case{"frames 2\nexpect-scene MainMenu\n", O::ExpectationFailed,
             "test.scn:2: expect-scene: scene is \"Splash\", expected \"MainMenu\""},
        Case{"expect-event \"SplashScreen:Started\"\n", O::ExpectationFailed, "was not seen"},
        Case{"press NoSuchButton\n", O::ExpectationFailed, "test.scn:1: press: no object 'NoSuchButton'"},
        Case{"screenshot shot.png\n", O::BadScript, "needs the window build"},
        Case{"teleport-tag EndPoint\n", O::ExpectationFailed, "test.scn:1: teleport-tag: no active player body"},
        Case{"route fly caught EndPoint\n", O::BadScript, "test.scn:1: route: expected walk or run, found 'fly'"},
        Case{"route run maybe EndPoint\n", O::BadScript,
             "test.scn:1: route: expected caught or escapes, found 'maybe'"},
        Case{"route walk caught\n", O::BadScript, "test.scn:1: 'route' takes 3 to 40 words, found 2"},
        Case{"ad close\n", O::ExpectationFailed, "no full-screen ad is on screen"},
        // Nothing runs after the script's end or after the game has quit.
        Case{"quit\nexpect-scene NoSuchScene\n", O::BadScript, "test.scn:2: nothing may follow 'quit' (line 1)"},
        Case{"wait 2.6\nad close\npress AcceptBtn\npress ExitBtn\npress YesBtn\nframes 1\nexpect-scene MainMenu\n",
             O::ExpectationFailed, "test.scn:7: expect-scene: the game has quit"},
        // Every number is range-checked.
        Case{"wait 1e30\n", O::BadScript, "test.scn:1: wait: '1e30' seconds are more than 10000000 frames"},
        Case{"wait -5\n", O::BadScript, "test.scn:1: wait: expected seconds of 0 or more, found '-5'"},
        Case{"frames 99999999999999999999\n", O::BadScript, "frames: expected a whole number from 0 to 10000000"},
        Case{"expect-log \"x\" -1\n", O::BadScript, "expect-log: expected a whole number from 0"},
        Case{"start-level 0 20\n", O::BadScript, "start-level: mode 0 has levels 0 to 19, found 20"},
        Case{"start-level 2 0\n", O::BadScript, "start-level: expected a whole number from 0 to 1, found '2'"},
        // One name resolver: an ambiguous name fails naming the candidates.
        Case{"wait 2.6\nad close\npress AcceptBtn\npress Label\n", O::ExpectationFailed,
             "test.scn:4: press: 6 active objects are named 'Label' (Canvas/PlayBtn/Label, Canvas/SettingsBtn/Label"},
        Case{"expect-active Nowhere/Title\n", O::ExpectationFailed,
             "no object 'Nowhere/Title' (no 'Nowhere' at the root)"},
        // Any registered field, read back through the registry.
        Case{"expect-field GameManager GameManagerScript.CurrentMode 1\n", O::ExpectationFailed,
             "expect-field: \"GameManager\" GameManagerScript.CurrentMode is 0, expected 1"},
        Case{"expect-field GameManager GameManagerScript.Speed 1\n", O::BadScript,
             "GameManagerScript has no field 'Speed'"},
        Case{"expect-field GameManager Nope.x 1\n", O::BadScript, "unknown component type 'Nope'"},
        Case{"expect-field Title Text.text \"Other\"\n", O::ExpectationFailed, "Text.text is \""},
        Case{"expect-field Title Text.color [1,0,0,1]\n", O::ExpectationFailed, "Text.color is [0.9"},
        Case{"expect-field Title Text.color red\n", O::BadScript, "expected a value like [0.9"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The counterpart to the table: the same commands with values that hold. It covers an event with
// its count, a whole-number field, a colour given as a list of four numbers, and 'quit' as the
// last line, where it is allowed.
TEST_F(ScenarioRunnerTest, AValidScriptPlaysThrough) {
    EXPECT_EQ(Play("wait 0.6\nexpect-event \"SplashScreen:Started\" 1\nexpect-timescale 1\n"
                   "expect-field GameManager GameManagerScript.CurrentLevel 0\nexpect-field Title Text.fontSize "
                   "84\nexpect-field Title Text.color [0.9098,0.2118,0.2275,1]\nquit\n"),
              O::Done)
        << failure;
}

}  // namespace
}  // namespace app
