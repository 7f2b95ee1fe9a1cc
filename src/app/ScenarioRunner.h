#pragma once
// Plays a scenario script against a running game session, headless, at a fixed step.
// Exit codes: 0 done, 1 an expectation failed, 2 a bad script.
#include <functional>
#include <map>
#include <string>

#include "app/GameSession.h"
#include "app/ScenarioScript.h"

namespace app {

class ScenarioRunner {
public:
    enum class Outcome { Done, ExpectationFailed, BadScript };

    // What only the window build can do: show each frame, and write what the player sees.
    struct Window {
        std::function<void()> present;
        std::function<std::string(const std::string& file)> screenshot;  // "" or the reason it failed
    };

    ScenarioRunner(GameSession& session, float dt, Window window = {});

    // Checks every line's verb and word count first, so a typo fails before anything runs.
    Outcome Run(const ScenarioScript& script);
    const std::string& failure() const { return failure_; }

private:
    using Args = const std::vector<std::string>&;
    using Handler = std::function<void(Args)>;
    struct Verb {
        int minArgs;
        int maxArgs;
        Handler run;
    };

    void Define();
    void DefineTimeAndInput();
    void DefineLogAndEventChecks();
    void DefineStateChecks();
    void DefineAds();
    void Add(const std::string& name, int minArgs, int maxArgs, Handler run);
    void Unavailable(const std::string& name, int minArgs, int maxArgs);
    void RunFrames(long frames);
    [[noreturn]] void Expect(const std::string& message) const;
    [[noreturn]] void BadScript(const std::string& message) const;
    float Number(const std::string& word) const;
    long Count(const std::string& word) const;

    GameSession& session_;
    float dt_;
    Window window_;
    std::map<std::string, Verb, std::less<>> verbs_;
    std::size_t logMark_ = 0;
    std::size_t eventMark_ = 0;
    bool quit_ = false;
    std::string failure_;
};

}  // namespace app
