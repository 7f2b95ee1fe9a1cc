// Hushed Halls: the window build, or the headless build with --headless.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/TerminationSignal.h"
#include "app/WindowModule.h"

namespace {

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Without a display (and no video driver chosen explicitly) a window would run invisibly on
// SDL's offscreen driver. A picture or a script still wants the window build, drawn off screen;
// a plain start plays the demo tour headless, printing the log.
void ChooseDisplay(app::CommandLine& options) {
    if (options.headless || Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER")) return;
    if (!options.screenshot.empty() || !options.script.empty()) {
        std::fputs("hushed-halls: no display (DISPLAY and WAYLAND_DISPLAY are unset): drawing off screen\n", stderr);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return;
    }
    std::fputs("hushed-halls: no display (DISPLAY and WAYLAND_DISPLAY are unset): playing the demo tour headless\n",
               stderr);
    options.headless = true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::CommandLine::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "hushed-halls: %s\n%s(--help lists every option)\n", error.c_str(),
                     app::CommandLine::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(app::CommandLine::Help().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("hushed-halls %s\n", app::CommandLine::Version().c_str());
        return 0;
    }
    ChooseDisplay(*options);
    if (!options->headless) return app::WindowModule::Run(*options);  // SDL turns SIGTERM into its quit event
    app::TerminationSignal::Install();
    return app::RunHeadless(*options);
}
