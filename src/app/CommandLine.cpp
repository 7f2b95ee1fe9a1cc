#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "platform/device/Device.h"

namespace app {
namespace {

using Apply = bool (*)(CommandLine&, const std::string& value, std::string& error);

// Each option is declared once: the parser, the usage line and --help all read this table.
struct Option {
    std::string_view name;
    std::string_view value;  // empty for a switch
    std::string_view defaultText;
    std::string_view help;
    Apply apply;
};

bool ParseDt(CommandLine& cl, const std::string& v, std::string& error) {
    char* end = nullptr;
    cl.dt = std::strtod(v.c_str(), &end);
    // The frame loop steps in floats: below a tenth of a millisecond a step rounds to nothing.
    if (v.empty() || *end != '\0' || !(cl.dt >= CommandLine::kMinDt) || cl.dt > CommandLine::kMaxDt) {
        error = "--dt expects seconds from 0.0001 to 10, got '" + v + "'";
        return false;
    }
    return true;
}

bool ParseRenderScale(CommandLine& cl, const std::string& v, std::string& error) {
    char* end = nullptr;
    const double scale = std::strtod(v.c_str(), &end);
    if (v == "auto") {
        cl.dynamicResolution = true;
    } else if (!v.empty() && *end == '\0' && scale >= 0.2 && scale <= 0.5) {
        cl.renderScale = scale;
    } else {
        error = "--render-scale expects auto or a fraction from 0.2 to 0.5, got '" + v + "'";
        return false;
    }
    return true;
}

bool ParseSeed(CommandLine& cl, const std::string& v, std::string& error) {
    unsigned seed = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
    if (ec != std::errc{} || end != v.data() + v.size()) {
        error = "--seed expects a whole number, got '" + v + "'";
        return false;
    }
    cl.seed = seed;
    return true;
}

template <std::string CommandLine::*Member>
bool Text(CommandLine& cl, const std::string& v, std::string&) {
    cl.*Member = v;
    return true;
}

template <bool CommandLine::*Member>
bool Switch(CommandLine& cl, const std::string&, std::string&) {
    cl.*Member = true;
    return true;
}

constexpr std::array kOptions{
    Option{"--headless", "", "", "play without a window or sound card, as fast as possible",
           Switch<&CommandLine::headless>},
    Option{"--script", "FILE", "none", "play a scenario script (*.scn) and exit with its result",
           Text<&CommandLine::script>},
    Option{"--dt", "SECONDS", "1/60", "the fixed frame step of scripted and headless runs (0.0001 to 10)", ParseDt},
    Option{"--data-dir", "DIR", "the user's data folder", "where preferences and the analytics queue live",
           Text<&CommandLine::dataDir>},
    Option{"--fresh-data", "", "", "empty the data folder first (only a folder the game made itself)",
           Switch<&CommandLine::freshData>},
    Option{"--log", "FILE", "none", "write every log line to FILE", Text<&CommandLine::logFile>},
    Option{"--events", "FILE", "none", "write design and ad events to FILE as JSON lines",
           Text<&CommandLine::eventsFile>},
    Option{"--ads", "FILE", "assets/ads", "the simulated ad network's settings", Text<&CommandLine::adsFile>},
    Option{"--assets", "DIR", "the installed assets", "read scenes, levels and resources from DIR",
           Text<&CommandLine::assetsDir>},
    Option{"--seed", "N", "random", "seed the game's random numbers, so a run repeats", ParseSeed},
    Option{"--screenshot", "FILE", "none", "window build: write what the player sees as PNG, then exit",
           Text<&CommandLine::screenshot>},
    Option{"--record", "FILE", "none",
           "window build: write what the player does as a scenario script that plays the session again",
           Text<&CommandLine::record>},
    Option{"--render-scale", "auto|S", "auto in the window, 0.5 for scripts",
           "the world's lit pass follows the frame time, or stays at S (0.2 to 0.5) of the window", ParseRenderScale},
    Option{"--verbose", "", "", "show every log line on the console, not only warnings and errors",
           Switch<&CommandLine::verbose>},
    Option{"--version", "", "", "print the version and exit", Switch<&CommandLine::version>},
    Option{"--help", "", "", "print this help and exit", Switch<&CommandLine::help>},
};

const Option* Find(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const Option& o : kOptions)
        if (o.name == name) return &o;
    return nullptr;
}

}  // namespace

std::string CommandLine::Usage() {
    std::string text = "usage: hushed-halls";
    std::size_t column = text.size();
    for (const Option& o : kOptions) {
        std::string word = "[" + std::string(o.name) + (o.value.empty() ? "" : " " + std::string(o.value)) + "]";
        if (column + word.size() + 1 > 100) {
            text += "\n                   ";
            column = 19;
        }
        text += " " + word;
        column += word.size() + 1;
    }
    return text + "\n";
}

std::string CommandLine::Help() {
    std::string text =
        "Hushed Halls " + Version() + ": a first-person horror escape game.\n\n" + Usage() + "\noptions:\n";
    for (const Option& o : kOptions) {
        std::string left = "  " + std::string(o.name) + (o.value.empty() ? "" : " " + std::string(o.value));
        left.resize(std::max<std::size_t>(left.size() + 1, 26), ' ');
        text += left + std::string(o.help);
        if (!o.defaultText.empty()) text += " (default: " + std::string(o.defaultText) + ")";
        text += "\n";
    }
    text +=
        "\nThe data folder is $XDG_DATA_HOME/hushed-halls, else ~/.local/share/hushed-halls.\n"
        "\nexit codes:\n"
        "  0  done\n"
        "  1  a scenario expectation failed\n"
        "  2  bad usage, a bad script, bad scene data, an unusable data folder or lost --log/--events output\n";
    return text;
}

std::string CommandLine::Version() {
    return std::string(engine::Device::AppVersion());
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const std::size_t equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
        const std::string name = word.substr(0, equals);
        const Option* option = Find(name);
        if (!option) {
            error = "unknown option '" + name + "'";
            return std::nullopt;
        }
        std::string value;
        if (option->value.empty()) {
            if (equals != std::string::npos) {
                error = name + " takes no value";
                return std::nullopt;
            }
        } else if (equals != std::string::npos) {
            value = word.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            error = name + " needs a value";
            return std::nullopt;
        }
        if (!option->apply(cl, value, error)) return std::nullopt;
    }
    for (const auto& [given, what] : {std::pair{&cl.screenshot, "--screenshot"}, std::pair{&cl.record, "--record"}})
        if (cl.headless && !given->empty()) {
            error = std::string(what) + " needs the window build: it cannot be combined with --headless";
            return std::nullopt;
        }
    if (!cl.record.empty() && (!cl.script.empty() || !cl.screenshot.empty())) {
        error = "--record records a player at the window: it cannot be combined with --script or --screenshot";
        return std::nullopt;
    }
    return cl;
}

}  // namespace app
