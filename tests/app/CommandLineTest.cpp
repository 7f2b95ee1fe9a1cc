/*
 * Gives CommandLine::Parse one bad argument list per table row and checks that it refuses and puts
 * the expected text in its error.
 */
#include <gmock/gmock.h>

#include "app/CommandLine.h"

namespace app {
namespace {

struct BadOptions {
    std::vector<std::string> args;
    const char* error;
};

class CommandLineErrors : public ::testing::TestWithParam<BadOptions> {};

TEST_P(CommandLineErrors, RefuseWithTheReason) {
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(GetParam().args, error));
    EXPECT_THAT(error, ::testing::HasSubstr(GetParam().error));
}

// The first row pins the whole --dt message with the rejected value; the others match a fragment,
// so the rest of their wording is not checked. --script stands last in its list, so no value
// follows it.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    ::testing::Values(BadOptions{{"--dt", "1e-50"}, "--dt expects seconds from 0.0001 to 10, got '1e-50'"},
                      BadOptions{{"--dt", "0"}, "--dt expects seconds"}, BadOptions{{"--dt", "nan"}, "--dt expects"},
                      BadOptions{{"--dt", "11"}, "--dt expects"}, BadOptions{{"--seed", "-1"}, "--seed expects"},
                      BadOptions{{"--render-scale", "0.6"}, "--render-scale expects auto or a fraction"},
                      BadOptions{{"--render-scale", "fast"}, "--render-scale expects"},
                      BadOptions{{"--script"}, "--script needs a value"}, BadOptions{{"--bogus"}, "unknown option"}));

}  // namespace
}  // namespace app
