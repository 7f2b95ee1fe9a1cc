#include "app/ScenarioRunner.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <unistd.h>

#include "app/GameSession.h"
#include "app/ScenarioScript.h"

namespace app {
namespace {

using ::testing::HasSubstr;

class ScenarioRunnerTest : public ::testing::Test {
protected:
    ScenarioRunnerTest() {
        options.headless = true;
        options.script = "test.scn";
        options.dataDir = (std::filesystem::temp_directory_path() / ("hh-runner-" + std::to_string(::getpid()))).string();
        options.freshData = true;
    }
    ~ScenarioRunnerTest() override { std::filesystem::remove_all(options.dataDir); }

    // Boots the real game and plays the script; returns the outcome and keeps the failure line.
    ScenarioRunner::Outcome Play(const std::string& text) {
        std::string error;
        auto script = ScenarioScript::FromText("test.scn", text, error);
        if (!script) {
            failure = error;
            return ScenarioRunner::Outcome::BadScript;
        }
        GameSession session(options);
        EXPECT_TRUE(session.Boot(error)) << error;
        ScenarioRunner runner(session, 1.0f / 60.0f);
        auto outcome = runner.Run(*script);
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

class ScenarioRunnerErrors : public ScenarioRunnerTest, public ::testing::WithParamInterface<Case> {};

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
        Case{"press NoSuchButton\n", O::ExpectationFailed, "test.scn:1: press: no active object \"NoSuchButton\" with a button"},
        Case{"screenshot shot.png\n", O::BadScript, "needs the window build"},
        Case{"walk-to EndPoint\n", O::BadScript, "'walk-to' is not available in this build"},
        Case{"ad close\n", O::ExpectationFailed, "no full-screen ad is on screen"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ScenarioRunnerTest, AValidScriptPlaysThrough) {
    EXPECT_EQ(Play("wait 0.6\nexpect-event \"SplashScreen:Started\" 1\nexpect-timescale 1\nquit\nwait 100\n"), O::Done)
        << failure;
}

}  // namespace
}  // namespace app
