/*
 * Turns the command-line words into a CommandLine that starts from the defaults in the header.
 * Parse goes left to right, and options that need a value take the following word through one
 * shared helper. The first word that does not fit ends the parse with nullopt and a message in
 * error, so half-filled options are never returned.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace app {

const char* CommandLine::Usage() {
    return "usage: hushed-halls [--headless] [--script FILE] [--dt SECONDS] [--data-dir DIR] [--fresh-data]\n"
           "                    [--log FILE] [--events FILE] [--ads FILE] [--assets DIR] [--seed N]\n"
           "                    [--screenshot FILE] [--render-scale auto|S]\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Moving i here makes the loop skip the value. The word is taken as it stands: in
            // "--log --headless" the second becomes the file name.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--fresh-data") {
            cl.freshData = true;
        } else if (a == "--help" || a == "-h") {
            // Only noted: later words are still parsed, and a bad one still fails.
            cl.help = true;
        } else if (a == "--script") {
            if (!value(cl.script)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir)) return std::nullopt;
        } else if (a == "--log") {
            if (!value(cl.logFile)) return std::nullopt;
        } else if (a == "--events") {
            if (!value(cl.eventsFile)) return std::nullopt;
        } else if (a == "--ads") {
            if (!value(cl.adsFile)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(cl.assetsDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
        } else if (a == "--dt") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            // strtod stops at the first character it cannot use, so "0.02s" leaves end on the s
            // and is refused. NaN fails every comparison, which is why the lower bound is written
            // as a negated >=; a plain < would let it through.
            cl.dt = std::strtod(v.c_str(), &end);
            // The frame loop steps in floats: below a tenth of a millisecond a step rounds to nothing.
            if (v.empty() || *end != '\0' || !(cl.dt >= kMinDt) || cl.dt > kMaxDt) {
                error = "--dt expects seconds from 0.0001 to 10, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--render-scale") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            const double scale = std::strtod(v.c_str(), &end);
            if (v == "auto") {
                cl.dynamicResolution = true;
            } else if (!v.empty() && *end == '\0' && scale >= 0.2 && scale <= 0.5) {
                cl.renderScale = scale;
            } else {
                error = "--render-scale expects auto or a fraction from 0.2 to 0.5, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            unsigned seed = 0;
            // For "12x" this stops at the x, short of the word's end, so the seed is refused; a
            // number too large for unsigned is reported in ec.
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (ec != std::errc{} || end != v.data() + v.size()) {
                error = "--seed expects a whole number, got '" + v + "'";
                return std::nullopt;
            }
            cl.seed = seed;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return cl;
}

}  // namespace app
