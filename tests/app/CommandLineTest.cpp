/*
 * Feeds lists of words to CommandLine::Parse and checks both ways it can end: a refusal that
 * leaves its reason in the error string, or a result whose fields hold the parsed values. Refusals
 * run as one parameterised test over a table of arguments and message fragments, while the
 * accepted forms and the help text have a test each. No game is started here.
 */
#include <gmock/gmock.h>

#include "app/CommandLine.h"

namespace app {
namespace {

struct BadOptions {
    // The words as Parse takes them, with no program name in front.
    std::vector<std::string> args;
    // A fragment is enough, since it is matched as a substring of the whole message.
    const char* error;
};

class CommandLineErrors : public ::testing::TestWithParam<BadOptions> {};

TEST_P(CommandLineErrors, RefuseWithTheReason) {
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(GetParam().args, error));
    EXPECT_THAT(error, ::testing::HasSubstr(GetParam().error));
}

// The --dt rows sit on both sides of the range 0.0001 to 10: 1e-50 is positive but too small, 11
// is too large, and nan is refused as well. The last row joins options that are refused for being
// given together.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    ::testing::Values(BadOptions{{"--dt", "1e-50"}, "--dt expects seconds from 0.0001 to 10, got '1e-50'"},
                      BadOptions{{"--dt", "0"}, "--dt expects seconds"}, BadOptions{{"--dt", "nan"}, "--dt expects"},
                      BadOptions{{"--dt", "11"}, "--dt expects"}, BadOptions{{"--seed", "-1"}, "--seed expects"},
                      BadOptions{{"--render-scale", "0.6"}, "--render-scale expects auto or a fraction"},
                      BadOptions{{"--render-scale", "fast"}, "--render-scale expects"},
                      BadOptions{{"--script"}, "--script needs a value"}, BadOptions{{"--bogus"}, "unknown option"},
                      BadOptions{{"--dt=fast"}, "--dt expects seconds"},
                      BadOptions{{"--headless=yes"}, "--headless takes no value"},
                      BadOptions{{"--headless", "--screenshot", "a.png"}, "cannot be combined with --headless"}));

TEST(CommandLine, AValueComesAsTheNextWordOrAfterAnEqualsSign) {
    std::string error;
    // Only the first equals sign ends the option's name, so --events=a=b.jsonl yields the file
    // name a=b.jsonl.
    const auto cl = CommandLine::Parse({"--dt=0.02", "--log", "run.log", "--events=a=b.jsonl", "--verbose"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_DOUBLE_EQ(cl->dt, 0.02);
    EXPECT_EQ(cl->logFile, "run.log");
    EXPECT_EQ(cl->eventsFile, "a=b.jsonl");
    EXPECT_TRUE(cl->verbose);
}

TEST(CommandLine, HelpNamesEveryOptionWithTheExitCodesAndTheDataFolder) {
    const std::string help = CommandLine::Help();
    for (const char* option :
         {"--headless", "--script", "--dt", "--data-dir", "--fresh-data", "--log", "--events", "--ads", "--assets",
          "--seed", "--screenshot", "--render-scale", "--verbose", "--version", "--help"}) {
        // The two leading spaces ask for the option's own entry; a mention inside a sentence,
        // after a single space, does not match.
        EXPECT_THAT(help, ::testing::HasSubstr(std::string("  ") + option));
    }
    EXPECT_THAT(help, ::testing::HasSubstr("(default: 1/60)"));
    EXPECT_THAT(help, ::testing::HasSubstr("~/.local/share/hushed-halls"));
    EXPECT_THAT(help, ::testing::HasSubstr("1  a scenario expectation failed"));
}

}  // namespace
}  // namespace app
