/*
 * Finds line numbers by scanning the JSON text once, character by character, with a stack of the
 * lists and records that are open. Walk reports each value to a callback before anything inside
 * it, and both public methods are filters over those reports: one keeps the last value that lies
 * on the wanted path, the other the direct elements of the outer list.
 */
#include "platform/sceneio/JsonLines.h"

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

// A list or record around the value being read, at the element or field it has reached.
struct Frame {
    // A list uses index and a record uses key and keyLine; key is a view into the walked text.
    bool record = false;
    std::size_t index = 0;
    std::string_view key;
    int keyLine = 0;
};

// Calls visit(frames, line, text) where each value starts; text holds a string value's characters.
// The text is valid JSON, so the walk only needs its punctuation and strings.
template <class Visit>
void Walk(std::string_view json, int line, Visit&& visit) {
    std::vector<Frame> frames;
    bool expectKey = false;
    bool expectValue = true;
    auto valueLine = [&] { return !frames.empty() && frames.back().record ? frames.back().keyLine : line; };
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char ch = json[i];
        if (ch == '"') {
            // A backslash skips two characters, so an escaped quote does not end the string. That
            // step can pass the end of the text, hence the min. Escapes stay as written in the
            // view.
            const std::size_t start = ++i;
            while (i < json.size() && json[i] != '"') i += json[i] == '\\' ? 2 : 1;
            const std::string_view text = json.substr(start, std::min(i, json.size()) - start);
            if (expectKey) {
                frames.back().key = text;
                frames.back().keyLine = line;
                expectKey = false;
            } else if (expectValue) {
                visit(frames, valueLine(), text);
                expectValue = false;
            }
            continue;
        }
        switch (ch) {
            case '\n':
                ++line;
                break;
            case '{':
            case '[':
                // Visited before its own frame is pushed, so the frames describe what encloses the
                // value; the root is visited with none.
                if (expectValue) visit(frames, valueLine(), std::string_view());
                frames.emplace_back().record = ch == '{';
                expectKey = ch == '{';
                expectValue = ch == '[';
                break;
            case '}':
            case ']':
                if (!frames.empty()) frames.pop_back();
                expectKey = expectValue = false;
                break;
            case ':':
                expectValue = true;
                break;
            case ',':
                if (frames.empty()) break;
                if (frames.back().record) {
                    expectKey = true;
                } else {
                    ++frames.back().index;
                    expectValue = true;
                }
                break;
            case ' ':
            case '\t':
            case '\r':
                break;
            default:  // a number, true, false or null
                // The first character reports the value and clears expectValue, so the rest of
                // "12.5" passes silently.
                if (expectValue) visit(frames, valueLine(), std::string_view());
                expectValue = false;
        }
    }
}

// The whole segment must be a number to match a list position: "3x" and "" match none.
bool Matches(const Frame& frame, std::string_view segment) {
    if (frame.record) return frame.key == segment;
    std::size_t index = 0;
    const auto [end, ec] = std::from_chars(segment.data(), segment.data() + segment.size(), index);
    return ec == std::errc() && end == segment.data() + segment.size() && index == frame.index;
}

}  // namespace

JsonLines::Found JsonLines::Locate(std::string_view json, int firstLine, const std::vector<std::string_view>& path) {
    Found found{firstLine, 0, {}};
    // Parents are visited before their contents, so later matches go deeper. For the path "0",
    // "size" in [{"name": "x"}] the last match is element 0, giving its line, depth 1 and no text.
    Walk(json, firstLine, [&](const std::vector<Frame>& frames, int line, std::string_view text) {
        if (frames.size() > path.size()) return;
        for (std::size_t k = 0; k < frames.size(); ++k)
            if (!Matches(frames[k], path[k])) return;
        found = {line, frames.size(), frames.size() == path.size() ? text : std::string_view()};
    });
    return found;
}

std::vector<int> JsonLines::ElementLines(std::string_view json, int firstLine) {
    std::vector<int> lines;
    Walk(json, firstLine, [&](const std::vector<Frame>& frames, int line, std::string_view) {
        // One frame means a direct element, so [1, [2, 3]] gives two lines, and a record at the
        // top gives none.
        if (frames.size() == 1 && !frames[0].record) lines.push_back(line);
    });
    return lines;
}

}  // namespace engine
