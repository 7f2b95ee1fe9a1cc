#include "platform/core/JsonDocument.h"

#include "platform/core/FileReader.h"

namespace engine {
namespace {

using nlohmann::json;

struct TooDeep {};

// The parser's message without its "[json.exception.parse_error.101] " tag.
std::string WithoutTag(std::string_view what) {
    const auto tagEnd = what.find("] ");
    return std::string(tagEnd == what.npos ? what : what.substr(tagEnd + 2));
}

}  // namespace

Result<json> JsonDocument::Parse(std::string_view text, std::string_view fileLabel, Echo echo) {
    const std::string file(fileLabel);
    // Depth is the number of enclosing lists and records; the parser itself keeps no recursion.
    const json::parser_callback_t limitDepth = [](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= kMaxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return json::parse(text, limitDepth);
    } catch (const TooDeep&) {
        return Failure{file + ": lists and records nest deeper than " + std::to_string(kMaxDepth) + " levels"};
    } catch (const json::parse_error& e) {
        if (echo == Echo::Secret) return Failure{file + ": not valid JSON (at byte " + std::to_string(e.byte) + ")"};
        return Failure{file + ": not valid JSON: " + WithoutTag(e.what())};
    } catch (const json::exception& e) {
        // Numbers such as 1e999 fail as out_of_range rather than as a parse error.
        if (echo == Echo::Secret) return Failure{file + ": not valid JSON (a number out of range)"};
        return Failure{file + ": not valid JSON: " + WithoutTag(e.what())};
    }
}

Result<json> JsonDocument::Load(const std::filesystem::path& file, std::size_t maxBytes, Echo echo) {
    Result<std::string> text = FileReader::Read(file, maxBytes);
    if (!text) return Failure{text.error()};
    return Parse(*text, file.string(), echo);
}

}  // namespace engine
