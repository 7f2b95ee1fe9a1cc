#pragma once
// A scenario script: one command a line, `#` comments, "quoted texts".
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScenarioCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

struct ScenarioScript {
    std::string file;
    std::vector<ScenarioCommand> commands;

    // nullopt with `error` naming the file and line when a line cannot be read.
    static std::optional<ScenarioScript> Load(const std::string& path, std::string& error);
    static std::optional<ScenarioScript> FromText(const std::string& label, const std::string& text, std::string& error);
};

}  // namespace app
