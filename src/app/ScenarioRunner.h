#pragma once
// Plays a scenario script against a running game session, headless, at a fixed step.
// Exit codes: 0 done, 1 an expectation failed, 2 a bad script.
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/ScenarioScript.h"
#include "platform/core/ObjectResolver.h"
#include "platform/core/Result.h"

namespace engine {
class ControlInput;
}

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

    // Every line's verb and word count, and that nothing follows `quit`: a typo fails before
    // anything runs.
    engine::Result<> Check(const ScenarioScript& script) const;
    // Checks, then plays; a command after the game has quit fails at its line.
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
    void DefinePlayer();  // ScenarioPlayerCommands.cpp: the player's body, controls and distances
    // Walks (or runs) to the place; with `caughtSince` set, stops and returns true once the player
    // is caught (a "CamDown" log line after that line, or the body taken away) instead of failing.
    bool WalkTo(const std::string& name, float timeout, bool run = false, const std::size_t* caughtSince = nullptr);
    void Route(Args a);
    void DefinePlayerKeysAndConsent();
    void Add(const std::string& name, int minArgs, int maxArgs, Handler run);
    void RunFrames(long long frames);
    // ScenarioPlayerCommands.cpp: one line with the player's and every figure's place and state.
    void TraceFigures() const;
    void FrameReport(const std::string& label);
    [[noreturn]] void Expect(const std::string& message) const;
    [[noreturn]] void BadScript(const std::string& message) const;
    // Script words, range-checked: every failure is the line's error.
    float Number(const std::string& word) const;
    void PlayerInput(const std::vector<std::string>& args);
    long long Count(const std::string& word, long long max) const;
    long long FramesFor(const std::string& seconds) const;
    engine::GameObject& Object(const std::string& nameOrPath,
                               engine::ObjectResolver::Among among = engine::ObjectResolver::Among::All) const;
    engine::Component& ComponentOn(const std::string& nameOrPath, std::string_view typeName) const;
    void ExpectField(const std::string& object, std::string_view typeAndField, const std::string& word) const;
    engine::ControlInput& Input() const;

    GameSession& session_;
    float dt_;
    Window window_;
    std::map<std::string, Verb, std::less<>> verbs_;
    std::size_t logMark_ = 0;
    std::size_t eventMark_ = 0;
    bool gameQuit_ = false;
    float playedSeconds_ = 0.0f;  // game frames' time since the last `start-level`
    float walkedMetres_ = 0.0f;   // how far `walk-to` moved the player since then, along the ground
    float traceEvery_ = 0.0f;     // `trace-figures SECONDS`: 0 traces nothing
    float nextTrace_ = 0.0f;
    std::chrono::minutes timeAway_{0};  // added up over `app foreground MINUTES`
    std::vector<float> frameSeconds_;   // drawn frames' wall-clock times since the last `frame-report`
    std::string failure_;
};

}  // namespace app
