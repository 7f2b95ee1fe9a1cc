/*
 * Reads log text once from left to right, keeping a stack of open bold and colour tags. Each known
 * tag is dropped from the text and, in ANSI mode, replaced by escapes that restore the styles
 * still open.
 */
#include "platform/core/ConsoleMarkup.h"

#include <array>
#include <vector>

namespace engine {
namespace {

struct Named {
    std::string_view name;
    int ansi;  // foreground colour code
};

// Colours without a basic ANSI code of their own share a near one, as orange and brown do with
// yellow.
constexpr std::array<Named, 14> kNames{{{"black", 30},
                                        {"red", 31},
                                        {"green", 32},
                                        {"lime", 92},
                                        {"yellow", 33},
                                        {"orange", 33},
                                        {"brown", 33},
                                        {"blue", 34},
                                        {"magenta", 35},
                                        {"purple", 35},
                                        {"cyan", 36},
                                        {"white", 37},
                                        {"grey", 90},
                                        {"gray", 90}}};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The nearest of the eight basic colours (bright when every lit channel is): 0 when not a colour.
int AnsiColor(std::string_view value) {
    for (const Named& n : kNames)
        if (n.name == value) return n.ansi;
    // Takes `#` with six or eight hex digits; the last two of eight are not looked at.
    if (value.size() != 7 && value.size() != 9) return 0;
    if (value[0] != '#') return 0;
    int bits = 0, bright = 1;
    for (int channel = 0; channel < 3; ++channel) {
        const int hi = Hex(value[1 + channel * 2]), lo = Hex(value[2 + channel * 2]);
        if (hi < 0 || lo < 0) return 0;
        const int v = hi * 16 + lo;
        // Red, green and blue set bits 1, 2 and 4, the order of the ANSI codes. For #ff8000 red
        // and green are lit, but 0x80 is below 0xc0, so the result is the plain 33; #ff0000 gives
        // the bright 91.
        if (v >= 0x60) bits |= 1 << channel;
        if (v >= 0x60 && v < 0xc0) bright = 0;
    }
    return (bits && bright ? 90 : 30) + bits;
}

struct Open {
    bool bold;
    int color;
};

void Emit(const std::vector<Open>& open, std::string& out) {
    // A reset clears every style at once, so the open ones are written again from the outermost
    // in. Closing a colour inside bold thus leaves bold on.
    out += "\x1b[0m";
    for (const Open& o : open) out += o.bold ? std::string("\x1b[1m") : "\x1b[" + std::to_string(o.color) + "m";
}

bool Close(std::vector<Open>& open, bool bold) {
    // Searches from the innermost tag and may take one from the middle: after `<b><color=red></b>`
    // the red stays open.
    for (std::size_t i = open.size(); i-- > 0;)
        if (open[i].bold == bold) {
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

}  // namespace

void ConsoleMarkup::Render(std::string_view text, bool ansi, std::string& out) {
    std::vector<Open> open;
    int sizes = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t end = text[i] == '<' ? text.find('>', i + 1) : std::string_view::npos;
        if (end == std::string_view::npos) {
            out += text[i];
            continue;
        }
        const std::string_view tag = text.substr(i + 1, end - i - 1);
        bool known = true, styled = true;
        if (tag == "b") {
            open.push_back({true, 0});
        } else if (tag == "/b" || tag == "/color") {
            known = Close(open, tag == "/b");
        } else if (tag.starts_with("color=") && AnsiColor(tag.substr(6))) {
            open.push_back({false, AnsiColor(tag.substr(6))});
        } else if (tag.starts_with("size=") && tag.size() > 5) {
            ++sizes;
            // Size tags are removed without an escape, as no style changes.
            styled = false;
        } else if (tag == "/size" && sizes > 0) {
            --sizes;
            styled = false;
        } else {
            known = false;
        }
        if (!known) {
            // Only the `<` is copied and the scan goes on after it, so in `a < b <b>` the real tag
            // at the end is still found.
            out += text[i];
            continue;
        }
        if (ansi && styled) Emit(open, out);
        i = end;
    }
    // Tags left open must not colour what the console prints next.
    if (ansi && !open.empty()) out += "\x1b[0m";
}

}  // namespace engine
