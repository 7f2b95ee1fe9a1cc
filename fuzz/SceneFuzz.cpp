// A scene file from anywhere: it loads or fails with its error, and a scene that loads is built and
// started (its first frames run, with every registered game component it names).
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/adclient/AdNetwork.h"
#include "platform/analyticsclient/AnalyticsClient.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/sceneio/SceneFiles.h"

namespace {

bool Prepare() {
    const auto dataDir = std::filesystem::temp_directory_path() / ("hh-fuzz-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    engine::Device::SetDataDir(dataDir);
    engine::Device::SetOpeningEnabled(false);
    return true;
}

// The scene's own name when the file gives a usable one, so the real scenes serve as seeds.
std::string NameOf(std::string_view text) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_object() && root.contains("scene") && root["scene"].is_string()) {
        const std::string name = root["scene"].get<std::string>();
        if (!name.empty() && name.size() < 64 && name.find_first_of("/\\.") == std::string::npos &&
            name.find('\0') == std::string::npos)
            return name;
    }
    return "Fuzz";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool prepared = Prepare();
    (void)prepared;
    const std::string_view text = fuzz::Text(data, size);
    {
        engine::Engine engine{std::make_unique<engine::SceneFiles>()};
        if (const engine::Result<> loaded = engine.LoadSceneFromText(NameOf(text), text)) {
            for (int frame = 0; frame < 3; ++frame) engine.Step(1.0f / 60.0f);
        } else {
            fuzz::Check(!loaded.error().empty(), "a failed load says why");
        }
        engine.Shutdown();
    }
    // What the scene's components may have started lives on in process-wide state: start the next input afresh.
    engine::analytics::AnalyticsClient::ResetInstance();
    engine::ads::AdNetwork::Reset();
    engine::AudioSystem::Reset();
    return 0;
}
