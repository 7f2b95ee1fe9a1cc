#include "app/GameSession.h"

#include <filesystem>

#include "app/FileLogSink.h"
#include "app/OutputFile.h"
#include "app/TerminationSignal.h"
#include "game/audio/Singleton.h"
#include "game/audio/SoundManager.h"
#include "game/menus/ComfortSettings.h"
#include "game/state/Constants.h"
#include "platform/adclient/AdNetwork.h"
#include "platform/adclient/ConsentInformation.h"
#include "platform/analyticsclient/AnalyticsClient.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/controls/ControlInput.h"
#include "platform/core/AssetsFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Device.h"
#include "platform/device/QuitRequest.h"
#include "platform/nav/Navigation.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/sceneio/SceneFiles.h"
#include "platform/tween/TweenManager.h"

namespace app {
namespace fs = std::filesystem;

namespace {

// Assets beside the executable win, then an installed game's (bin/../share/hushed-halls/assets);
// otherwise the source tree the build came from.
fs::path FindAssets(const std::string& given) {
    if (!given.empty()) return given;
    std::error_code ec;
    const fs::path bin = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (!ec) {
        for (const fs::path& assets : {bin / "assets", bin.parent_path() / "share" / "hushed-halls" / "assets"})
            if (fs::is_directory(assets / "scenes")) return assets;
    }
    return HH_SOURCE_ASSETS;
}

}  // namespace

GameSession::GameSession(const CommandLine& options, SoundCard soundCard)
    : options_(options), soundCard_(std::move(soundCard)) {
    // The console keeps to warnings and errors; --verbose (or the --log file) has the rest.
    console_ =
        std::make_unique<engine::ConsoleLogSink>(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    engine::Debug::AddSink(console_.get());
}

GameSession::~GameSession() {
    if (!quit_ && engine_) Quit();
    engine::analytics::AnalyticsClient::ResetInstance();
    engine::ads::AdNetwork::Reset();
    engine::Debug::RemoveSink(console_.get());
}

engine::Result<> GameSession::PrepareDataDir() {
    if (options_.freshData && options_.dataDir.empty()) {
        return engine::Failure{"--fresh-data empties the folder given with --data-dir, and none was given"};
    }
    if (!options_.dataDir.empty()) engine::Device::SetDataDir(options_.dataDir);
    if (engine::Result<> locked = dataLock_.Acquire(engine::Device::DataDir()); !locked) return locked;
    // Emptied only once this copy holds the folder: never under another copy's feet.
    if (options_.freshData) {
        if (engine::Result<> emptied = engine::DataFolder::EmptyGameFiles(options_.dataDir); !emptied) return emptied;
    }
    return {};
}

engine::Result<> GameSession::Boot() {
    // Two component types under one name would load scenes into the wrong class.
    if (const auto& conflicts = engine::TypeRegistry::Conflicts(); !conflicts.empty()) {
        std::string error;
        for (const std::string& conflict : conflicts) error += (error.empty() ? "" : "\n") + conflict;
        return engine::Failure{error};
    }
    // Refused before anything is written there: a folder the game did not make is left alone.
    if (options_.freshData && !options_.dataDir.empty()) {
        if (engine::Result<> emptiable = engine::DataFolder::CheckEmptiable(options_.dataDir); !emptiable)
            return emptiable;
    }
    if (engine::Result<> prepared = PrepareDataDir(); !prepared) return prepared;
    if (!options_.logFile.empty()) {
        fileLog_ = std::make_unique<FileLogSink>(options_.logFile);
        if (!fileLog_->ok()) {
            return engine::Failure{options_.logFile + ": cannot write the log file"};
        }
    }
    if (!options_.eventsFile.empty()) {
        eventsFile_ = std::make_unique<OutputFile>(options_.eventsFile, "events");
        if (!eventsFile_->ok()) {
            return engine::Failure{options_.eventsFile + ": cannot write the events file"};
        }
    }
    const fs::path assets = FindAssets(options_.assetsDir);
    if (!fs::is_directory(assets / "scenes")) {
        return engine::Failure{assets.string() + ": no scenes folder in the assets"};
    }
    std::fprintf(stderr, "hushed-halls %s: data folder %s; assets %s; %s\n",
                 std::string(engine::Device::AppVersion()).c_str(), engine::Device::DataDir().c_str(), assets.c_str(),
                 options_.logFile.empty() ? "no log file (--log FILE keeps one, --verbose shows it here)"
                                          : ("log " + options_.logFile).c_str());
    assetsDir_ = assets;
    engine::Device::SetOpeningEnabled(!options_.headless);

    engine::ads::AdNetwork::Reset();
    const fs::path adsFile = options_.adsFile.empty() ? assets / "ads" / "simulator.json" : fs::path(options_.adsFile);
    engine::Result<engine::ads::SimulatorSettings> loadedAds = engine::ads::SimulatorSettings::Load(adsFile);
    if (!loadedAds) return engine::Failure{loadedAds.error()};
    engine::ads::SimulatorSettings adSettings = std::move(*loadedAds);
    if (options_.seed) adSettings.seed = *options_.seed;
    // A script decides when a full-screen ad closes; unattended runs let it close itself.
    // So does a player at the window (its close control), who also answers the consent form;
    // unattended and scripted runs keep the simulated user (a script may answer first: `consent`).
    const bool player = !options_.headless && options_.script.empty() && options_.screenshot.empty();
    if (!options_.script.empty() || player) adSettings.autoCloseSeconds = 0.0;
    if (player) adSettings.consent.answer = engine::ads::ConsentAnswer::Wait;
    engine::ads::AdNetwork::Configure(std::move(adSettings));

    engine::AudioSystem::Reset();
    // Headless runs render no sound: their clips keep only their lengths.
    if (options_.headless) engine::AudioSystem::KeepSamples(false);

    engine::analytics::AnalyticsClient::ResetInstance();
    auto& analytics = engine::analytics::AnalyticsClient::Instance();
    analytics.LoadSettings(assets / "resources" / "GameAnalytics" / "Settings.json");
    eventListener_ = analytics.AddEventListener([this](const engine::analytics::AnalyticsEvent& e) {
        if (e.category == engine::analytics::AnalyticsEvent::Category::Design) designEvents_.push_back(e.eventId);
        if (eventsFile_) eventsFile_->WriteLine(e.ToJsonLine());
    });

    engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::SceneFiles>());
    engine_->Get<engine::PlayerPrefs>().Open(engine::Device::DataDir() / "prefs.json");
    // The consent module keeps its status in this game's preferences, as a phone's keeps it in the app's storage.
    engine::ads::ConsentInformation::RememberIn(&engine_->Get<engine::PlayerPrefs>());
    // The services play reaches, made now and in this order (they go in the reverse one), so none is
    // first made in the middle of a level.
    engine_->Get<engine::AssetsFolder>().Set(assets);
    engine_->Get<engine::ControlInput>();
    engine_->Get<engine::TweenManager>();
    // Real sound only in the window; headless runs advance the null device with game frames.
    engine::AudioOutput& sound = engine_->Get<engine::AudioOutput>();
    if (!options_.headless && soundCard_) sound.UseDevice(soundCard_(sound.Mixer()));
    engine_->time().maximumDeltaTime = options_.headless ? 0.0f : 1.0f / 3.0f;
    // A recorded session loads as its headless playback does, so both reach each frame alike.
    engine_->SetWaitForBackgroundLoads(options_.headless || !options_.record.empty());
    ComfortSettings::Apply(*engine_);
    // A level's navigation mesh is built on its first load on this device and read back after.
    engine_->Get<engine::Navigation>().SetTileFolder(engine::Device::DataDir());
    engine_->AddHook(engine::FramePhase::FrameStart, [clock = &engine_->time(), &sound](float dt) {
        engine::ads::AdNetwork::Pump(clock->unscaledTime + dt);
        // The world's sounds stand still with game time (a pause, a result panel); music and clicks play on.
        sound.Mixer().SetGameTimeStopped(clock->timeScale == 0.0f);
        sound.Update(dt);
    });
    engine_->AddHook(engine::FramePhase::Late, [](float) { engine::analytics::AnalyticsClient::Instance().Flush(); });
    return engine_->LoadSceneNow("Splash");
}

void GameSession::Step(float unscaledDt) {
    engine_->Step(unscaledDt);
}

bool GameSession::quitRequested() const {
    return (engine_ && engine_->Get<engine::QuitRequest>().requested()) || TerminationSignal::Received() != 0;
}

void GameSession::Quit() {
    if (quit_) return;
    quit_ = true;
    engine_->Shutdown();
    engine_->Get<engine::PlayerPrefs>().Save();
    auto& analytics = engine::analytics::AnalyticsClient::Instance();
    analytics.EndSession();
    analytics.RemoveEventListener(eventListener_);
}

engine::Result<> GameSession::CloseOutputs() {
    std::string errors;
    for (engine::Result<> closed :
         {fileLog_ ? fileLog_->Close() : engine::Result<>{}, eventsFile_ ? eventsFile_->Close() : engine::Result<>{}})
        if (!closed) errors += (errors.empty() ? "" : "\n") + closed.error();
    if (!errors.empty()) return engine::Failure{errors};
    return {};
}

}  // namespace app
