// Hushed Halls: the window build, or the headless build with --headless.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::CommandLine::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "hushed-halls: %s\n%s", error.c_str(), app::CommandLine::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(app::CommandLine::Usage(), stdout);
        return 0;
    }
    return options->headless ? app::RunHeadless(*options) : app::RunWindow(*options);
}
