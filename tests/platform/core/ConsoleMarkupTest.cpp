/*
 * Runs a table of marked-up lines through ConsoleMarkup::Render twice, once for plain text and
 * once for terminal escapes.
 */
#include <gtest/gtest.h>

#include "platform/core/ConsoleMarkup.h"

namespace engine {
namespace {

TEST(ConsoleMarkupTest, TheAdLinesMarkupIsStyledOnATerminalAndTakenOutElsewhere) {
    // In the escaped form a tag change writes a reset and then reapplies the styles still open. In
    // the first case <color=green> inside <b> gives reset, bold, green; </color> gives reset,
    // bold; </b> gives a lone reset.
    const struct {
        const char* text;
        const char* plain;
        const char* ansi;
    } cases[] = {
        {"<b><color=green>ZR >> Admob:SmallBanner:Shown</color></b>", "ZR >> Admob:SmallBanner:Shown",
         "\x1b[0m\x1b[1m\x1b[0m\x1b[1m\x1b[32mZR >> Admob:SmallBanner:Shown\x1b[0m\x1b[1m\x1b[0m"},
        {"plain line", "plain line", "plain line"},
        {"<color=#ff3030>hot</color> x", "hot x", "\x1b[0m\x1b[91mhot\x1b[0m x"},
        {"<size=20>big</size>", "big", "big"},
        // Not markup: kept as written.
        {"a < b > c </b> <i>", "a < b > c </b> <i>", "a < b > c </b> <i>"},
        {"<color=nope>x", "<color=nope>x", "<color=nope>x"},
        {"<b>open to the end", "open to the end", "\x1b[0m\x1b[1mopen to the end\x1b[0m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string plain, ansi;
        ConsoleMarkup::Render(c.text, false, plain);
        ConsoleMarkup::Render(c.text, true, ansi);
        EXPECT_EQ(plain, c.plain);
        EXPECT_EQ(ansi, c.ansi);
    }
}

}  // namespace
}  // namespace engine
