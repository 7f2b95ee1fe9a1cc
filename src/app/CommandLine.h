#pragma once
// The executable's options; every one has an embedded default.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    static constexpr double kMinDt = 1e-4;
    static constexpr double kMaxDt = 10.0;

    bool headless = false;
    std::string script;
    double dt = 1.0 / 60.0;
    std::string dataDir;
    bool freshData = false;  // empty the data folder first (tests start from a new install)
    std::string logFile;
    std::string eventsFile;
    std::string adsFile;
    std::string assetsDir;
    std::optional<unsigned> seed;
    std::string screenshot;
    std::string record;  // the window's session as a scenario script (docs/window.md)
    // `--render-scale auto|S`: the world's lit pass follows the frame time (the interactive
    // window's default) or stays at S of the window's size (0.2 to 0.5); scripts default to 0.5.
    std::optional<double> renderScale;
    bool dynamicResolution = false;
    bool verbose = false;  // every log line on the console, not only warnings and errors
    bool help = false;
    bool version = false;

    // nullopt with `error` set when the words do not fit. Options take their value as the next
    // word or after `=` (`--dt=0.02`).
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    // One line of usage (after an error).
    static std::string Usage();
    // --help: every option with its default, the exit codes and the data folder.
    static std::string Help();
    static std::string Version();
};

}  // namespace app
