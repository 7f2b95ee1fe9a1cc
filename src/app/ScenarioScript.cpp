#include "app/ScenarioScript.h"

#include <fstream>
#include <sstream>

namespace app {
namespace {

// Splits a line into words; "quoted text" is one word (\" and \\ escape).
bool Tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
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
        words.push_back(std::move(word));
    }
    return true;
}

}  // namespace

std::optional<ScenarioScript> ScenarioScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open the script";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(path, text.str(), error);
}

std::optional<ScenarioScript> ScenarioScript::FromText(const std::string& label, const std::string& text,
                                                       std::string& error) {
    ScenarioScript script;
    script.file = label;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> words;
        std::string why;
        if (!Tokenize(line, words, why)) {
            error = label + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        if (words.empty()) continue;
        ScenarioCommand command{number, words.front(), {words.begin() + 1, words.end()}};
        script.commands.push_back(std::move(command));
    }
    return script;
}

}  // namespace app
