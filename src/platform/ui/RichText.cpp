/*
 * Turns markup into plain text and a list of styled runs over it. Update skips unchanged input;
 * otherwise Parse scans the source, offers each bracketed part to Apply, which opens or closes
 * entries in open_, and sends the remaining bytes to Append. Append takes the style that open_
 * gives at that point and extends the last run or starts another. Each byte joins exactly one run,
 * so the runs cover the plain text in order and without gaps.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Written as 8-bit steps so that a name and its hex form give the same colour: purple equals
// #800080.
constexpr float k50 = 128.0f / 255.0f;
constexpr float k65 = 165.0f / 255.0f;
const std::array<NamedColor, 14> kNamedColors = {{
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, k50, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"orange", {1, k65, 0, 1}},
    {"purple", {k50, 0, k50, 1}},
    {"grey", {k50, k50, k50, 1}},
    {"gray", {k50, k50, k50, 1}},
    {"brown", {k65, 42.0f / 255.0f, 42.0f / 255.0f, 1}},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseColor(std::string_view value) {
    if (!value.empty() && value[0] == '#') {
        // Six or eight digits, counting the '#'; with six, the alpha channel keeps its initial 1.
        if (value.size() != 7 && value.size() != 9) return std::nullopt;
        float channels[4] = {1, 1, 1, 1};
        // i stands just before each digit pair, so i / 2 is the channel: in #ff8000 the pair at i
        // = 2 is "80", giving 128 / 255 for green.
        for (std::size_t i = 0; i + 1 < value.size(); i += 2) {
            const int hi = HexDigit(value[i + 1]), lo = HexDigit(value[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    for (const NamedColor& named : kNamedColors)
        if (named.name == value) return named.color;
    return std::nullopt;
}

// A number too large for a float reads as out of range and stays text; a finite one above the
// largest size is drawn at that size, so no size reaches the font layer as an overflowing integer.
std::optional<float> ParseSize(std::string_view value) {
    float size = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // from_chars stops at the first character it cannot use, so end must reach the end of the
    // value: "24px" is refused. It also accepts "inf" and "nan", which the finite test turns away.
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(size) || size <= 0.0f)
        return std::nullopt;
    return std::min(size, RichText::kMaxSize);
}

}  // namespace

void RichText::Update(std::string_view markup, float baseSize, Color baseColor) {
    // Compared with the size as given, not the clamped one; otherwise a base size of 500, stored
    // as 400, would be parsed again at each call.
    if (parsed_ && markup == source_ && baseSize == baseSizeGiven_ && baseColor == baseColor_) return;
    baseSizeGiven_ = baseSize;
    source_.assign(markup);
    // The finite test comes first, so an infinite base size gives 0 rather than kMaxSize.
    baseSize_ = std::isfinite(baseSize) ? std::clamp(baseSize, 0.0f, kMaxSize) : 0.0f;
    baseColor_ = baseColor;
    parsed_ = true;
    Parse();
}

void RichText::Parse() {
    plain_.clear();
    runs_.clear();
    open_.clear();
    const std::string_view s = source_;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            const std::size_t close = s.find('>', i + 1);
            // When Apply refuses, only the '<' is kept as text and the scan goes on right behind
            // it, so a valid tag that starts before the same '>' is still found.
            if (close != std::string_view::npos && Apply(s.substr(i + 1, close - i - 1))) {
                // The loop's own increment then steps past the '>'.
                i = close;
                continue;
            }
        }
        Append(s[i]);
    }
}

bool RichText::Apply(std::string_view tag) {
    using Kind = OpenTag::Kind;
    if (tag == "b") {
        open_.push_back({Kind::Bold, 0.0f, Color{}});
        return true;
    }
    if (tag == "/b") return Close(Kind::Bold);
    if (tag == "/size") return Close(Kind::Size);
    if (tag == "/color") return Close(Kind::Color);
    if (tag.starts_with("size=")) {
        const std::optional<float> size = ParseSize(tag.substr(5));
        // An unreadable size opens nothing, so its closing tag will end an enclosing size, if
        // there is one, or stay as text.
        if (size) open_.push_back({Kind::Size, *size, Color{}});
        return size.has_value();
    }
    if (tag.starts_with("color=")) {
        const std::optional<Color> color = ParseColor(tag.substr(6));
        if (color) open_.push_back({Kind::Color, 0.0f, *color});
        return color.has_value();
    }
    return false;
}

bool RichText::Close(OpenTag::Kind kind) {
    // Erases from the middle if need be, as tags may overlap: with bold opened before size,
    // closing bold leaves the size in force.
    for (std::size_t i = open_.size(); i-- > 0;) {
        if (open_[i].kind != kind) continue;
        open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

TextRun RichText::CurrentStyle() const {
    // The run begins at the current end of plain_, so Append must ask for the style before it adds
    // its character.
    TextRun style{plain_.size(), 0, baseSize_, false, baseColor_};
    // Goes from outermost to innermost, so the last size or colour wins, and an outer one applies
    // again once the inner is closed.
    for (const OpenTag& tag : open_) {
        switch (tag.kind) {
            case OpenTag::Kind::Bold:
                style.bold = true;
                break;
            case OpenTag::Kind::Size:
                style.size = tag.size;
                break;
            case OpenTag::Kind::Color:
                style.color = tag.color;
                break;
        }
    }
    return style;
}

void RichText::Append(char c) {
    const TextRun style = CurrentStyle();
    // begin and length are left out, since they differ between runs of the same style. A tag that
    // repeats the current style, or encloses nothing, therefore splits no run.
    const bool sameStyle = !runs_.empty() && runs_.back().size == style.size && runs_.back().bold == style.bold &&
                           runs_.back().color == style.color;
    if (!sameStyle) runs_.push_back(style);
    ++runs_.back().length;
    plain_.push_back(c);
}

}  // namespace engine
