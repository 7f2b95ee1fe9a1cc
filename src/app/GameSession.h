#pragma once
// One run of the game: the engine, the platform services set up from the command line, the
// recorders the scenario runner reads, and the boot into the splash scene. The window build
// and the headless runner both drive a session.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Result.h"
#include "platform/device/DataFolderLock.h"

namespace engine {
class AudioDevice;
class AudioMixer;
}  // namespace engine

namespace app {

class FileLogSink;
class OutputFile;

class GameSession {
public:
    // The window's sound card, made for the mixer it plays (the window module brings SDL's); a
    // headless session, or one without, plays on the null device.
    using SoundCard = std::function<std::unique_ptr<engine::AudioDevice>(engine::AudioMixer& mixer)>;
    explicit GameSession(const CommandLine& options, SoundCard soundCard = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Sets up data folder, assets, preferences, ads and analytics, then loads the splash scene.
    // Fails for bad usage, bad data or a data folder in use by another copy (exit code 2).
    engine::Result<> Boot();
    void Step(float unscaledDt);
    // Quit steps, then the writes that wait for quitting (preferences, the analytics session end).
    void Quit();
    bool quitRequested() const;
    // After Quit: closes the --log and --events files; fails naming each one a write failed on
    // (a full disk), so a run that lost output never passes.
    [[nodiscard]] engine::Result<> CloseOutputs();

    engine::Engine& engine() { return *engine_; }
    // The assets folder the session plays (after Boot).
    const std::filesystem::path& assetsDir() const { return assetsDir_; }
    const engine::MemoryLogSink& log() const { return memoryLog_; }
    // Every design event id that reached the analytics library, in order.
    const std::vector<std::string>& designEvents() const { return designEvents_; }

private:
    engine::Result<> PrepareDataDir();

    CommandLine options_;
    SoundCard soundCard_;
    std::filesystem::path assetsDir_;
    engine::DataFolderLock dataLock_;  // held for the session's life: one copy of the game per data folder
    engine::MemoryLogSink memoryLog_;
    std::unique_ptr<engine::ConsoleLogSink> console_;
    std::unique_ptr<FileLogSink> fileLog_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<OutputFile> eventsFile_;
    std::vector<std::string> designEvents_;
    int eventListener_ = 0;
    bool quit_ = false;
};

}  // namespace app
