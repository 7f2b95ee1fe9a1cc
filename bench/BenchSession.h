#pragma once
// A headless game session for a benchmark, in a private data folder, played through the splash to
// the main menu with the cold-start app-open ad closed: where the frame benchmarks start from.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchFolder.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "platform/adclient/AdNetwork.h"

class BenchSession {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    explicit BenchSession(const std::string& name, const std::string& assetsDir = {})
        : folder_(name), session_(Options(folder_, assetsDir)) {}

    // False, with the benchmark skipped and the reason given, when the game does not come up.
    bool ReachMenu(benchmark::State& state) {
        if (engine::Result<> booted = session_.Boot(); !booted) {
            state.SkipWithError(booted.error().c_str());
            return false;
        }
        Run(240);  // the splash, then the menu
        engine::ads::AdNetwork::CloseFullScreenAd();
        return true;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) session_.Step(kDt);
    }
    app::GameSession& session() { return session_; }

private:
    static app::CommandLine Options(const BenchFolder& folder, const std::string& assetsDir) {
        app::CommandLine options;
        options.headless = true;
        options.script = "bench";  // scripted: ads stay until closed
        options.dataDir = (folder.path() / "data").string();
        if (!assetsDir.empty()) options.assetsDir = assetsDir;
        return options;
    }

    BenchFolder folder_;
    app::GameSession session_;
};
