// A scenario script from anywhere: it parses or fails naming the file and line, and a script that
// parses passes or fails the runner's check (verbs, word counts, nothing after quit) the same way.
#include <string>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "fuzz/FuzzTarget.h"

namespace {

// The runner's command table needs a session, not a booted game: one for the whole run.
const app::ScenarioRunner& Runner() {
    static app::CommandLine options;
    static auto* session = new app::GameSession(options);
    static auto* runner = new app::ScenarioRunner(*session, 1.0f / 60.0f);
    return *runner;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Result<app::ScenarioScript> script =
        app::ScenarioScript::FromText("fuzz.scn", fuzz::Text(data, size));
    if (!script) {
        fuzz::Check(script.error().starts_with("fuzz.scn:"), "a parse error names the file and line");
        return 0;
    }
    const engine::Result<> checked = Runner().Check(*script);
    int previous = 0;
    for (const auto& c : script->commands) {
        fuzz::Check(c.line > previous, "commands keep their lines in order");
        fuzz::Check(!c.verb.empty() || !checked, "an empty verb (\"\") is refused");
        previous = c.line;
    }
    if (!checked) fuzz::Check(checked.error().starts_with("fuzz.scn:"), "a check failure names the file and line");
    return 0;
}
