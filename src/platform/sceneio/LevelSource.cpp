#include "platform/sceneio/LevelSource.h"

#include <algorithm>
#include <charconv>

#include "platform/sceneio/JsonLines.h"

namespace engine {
namespace {

std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> out;
    while (!path.empty()) {
        const std::size_t end = path.find('/');
        if (end != 0) out.push_back(path.substr(0, end));
        if (end == std::string_view::npos) break;
        path.remove_prefix(end + 1);
    }
    return out;
}

bool IsIndex(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Line `number` (counted from 1) of text.
std::string_view Line(std::string_view text, int number) {
    for (int n = 1; n < number; ++n) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return {};
        text.remove_prefix(end + 1);
    }
    return text.substr(0, text.find('\n'));
}

}  // namespace

LevelSource::Located LevelSource::Locate(std::string_view path) const {
    const std::vector<std::string_view> segments = Segments(path);
    if (segments.size() < 2 || !IsIndex(segments[1])) return {};
    // The JSON text the object is written in, the number of its first line, the object's path in it.
    std::string_view json;
    int firstLine = 0;
    std::vector<std::string_view> object;
    if (segments[0] == "objects") {
        json = std::string_view(text_).substr(std::min(objectsOffset_, text_.size()));
        firstLine = objectsLine_;
        object.push_back(segments[1]);
    } else if (segments[0] == "placed") {
        std::size_t k = 0;
        std::from_chars(segments[1].data(), segments[1].data() + segments[1].size(), k);
        if (k >= placedLines_.size()) return {};
        firstLine = placedLines_[k];
        // The object follows the entry's character, which may itself be a brace.
        const std::string_view line = Line(text_, firstLine);
        const std::size_t symbol = line.find_first_not_of(" \t");
        json = symbol == std::string_view::npos ? std::string_view()
                                                : line.substr(std::min(line.find('{', symbol + 1), line.size()));
    } else {
        return {};
    }
    // Down the object's own children to the one the path is about; the rest names a field of it.
    std::size_t f = 2;
    for (; f + 1 < segments.size() && segments[f] == "children" && IsIndex(segments[f + 1]); f += 2)
        object.insert(object.end(), {segments[f], segments[f + 1]});
    std::vector<std::string_view> written = object;
    written.insert(written.end(), segments.begin() + static_cast<std::ptrdiff_t>(f), segments.end());
    Located out{JsonLines::Locate(json, firstLine, written).line, {}};

    // "Pursuer.walkSpeed": a component by its type, as a person reads the object (by its place when the
    // type itself is at fault).
    if (f + 2 < segments.size() && segments[f] == "components" && IsIndex(segments[f + 1]) &&
        segments[f + 2] != "type") {
        std::vector<std::string_view> type = object;
        type.insert(type.end(), {segments[f], segments[f + 1], "type"});
        const std::string_view name = JsonLines::Locate(json, firstLine, type).text;
        if (!name.empty()) {
            out.field = name;
            f += 2;
        }
    }
    for (; f < segments.size(); ++f) {
        if (IsIndex(segments[f]) && !out.field.empty()) {
            out.field.append("[").append(segments[f]).append("]");
            continue;
        }
        if (!out.field.empty()) out.field += ".";
        out.field += segments[f];
    }
    return out;
}

std::string LevelSource::Describe(std::string_view path, std::string_view what) const {
    const Located at = Locate(path);
    std::string text = file_;
    if (at.line > 0) text.append(":").append(std::to_string(at.line));
    text += ": ";
    if (!at.field.empty()) text += at.field + ": ";
    return text + std::string(what);
}

std::string LevelSource::Where(std::string_view path) const {
    const Located at = Locate(path);
    return at.line > 0 ? file_ + ":" + std::to_string(at.line) : file_;
}

}  // namespace engine
