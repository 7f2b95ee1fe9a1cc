/*
 * Turns script text into a list of commands, each holding its line number, its first word and its
 * remaining words. Load reads the file and hands the text to FromText, which cuts it into lines
 * and has Tokenize split each one. The first line that cannot be split ends the parse with an
 * error, and no partial script is returned.
 */
#include "app/ScenarioScript.h"

#include <algorithm>

#include "platform/core/FileReader.h"

namespace app {
namespace {

// Splits a line into words; "quoted text" is one word (\" and \\ escape).
bool Tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // A # opens a comment only where a word would begin, so a#b stays one word.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size()) {
                    word += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        // Empty quotes reach this push too, so "" counts as an argument.
        words.push_back(std::move(word));
    }
    return true;
}

}  // namespace

engine::Result<ScenarioScript> ScenarioScript::Load(const std::string& path) {
    engine::Result<std::string> text = engine::FileReader::Read(path, engine::FileReader::kScriptLimit);
    if (!text) return engine::Failure{text.error()};
    return FromText(path, *text);
}

engine::Result<ScenarioScript> ScenarioScript::FromText(const std::string& label, std::string_view text) {
    ScenarioScript script;
    script.file = label;
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        // Without a final newline, find gives npos; min turns that into the text's size, so the
        // last line is still read.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line(text.substr(start, end - start));
        start = end + 1;
        // Counted before blank lines are skipped, so the number matches the file.
        ++number;
        std::vector<std::string> words;
        std::string why;
        if (!Tokenize(line, words, why)) return engine::Failure{label + ":" + std::to_string(number) + ": " + why};
        if (words.empty()) continue;
        script.commands.push_back({number, words.front(), {words.begin() + 1, words.end()}});
    }
    return script;
}

}  // namespace app
