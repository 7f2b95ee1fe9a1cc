#pragma once
// A scenario script: one command a line, `#` comments, "quoted texts".
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace app {

struct ScenarioCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

struct ScenarioScript {
    std::string file;
    std::vector<ScenarioCommand> commands;

    // Only a regular file of at most 4 MiB is read. Fails naming the file, and the line when a
    // line cannot be read.
    static engine::Result<ScenarioScript> Load(const std::string& path);
    static engine::Result<ScenarioScript> FromText(const std::string& label, std::string_view text);
};

}  // namespace app
