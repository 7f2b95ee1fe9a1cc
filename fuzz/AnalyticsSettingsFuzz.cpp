// The analytics settings record from anywhere: it loads or is one logged error naming the file, and a
// record that loads holds only what the game can use (named platforms, once each, with setting names).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/analyticsclient/LocalSettings.h"
#include "platform/analyticsclient/Settings.h"
#include "platform/core/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    using engine::analytics::LocalSettings;
    static const fs::path file =
        fs::temp_directory_path() / ("hh-fuzz-analytics-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::MemoryLogSink log;
    const engine::analytics::Settings settings = engine::analytics::Settings::Load(file);
    if (!log.Lines().empty()) {
        fuzz::Check(log.Lines().size() == 1 && settings.PlatformCount() == 0,
                    "a broken record is one error, and empty");
        fuzz::Check(log.Lines()[0].text.starts_with(file.string() + ": "), "the error names the file");
        return 0;
    }
    for (int i = 0; i < settings.PlatformCount(); ++i) {
        fuzz::Check(!settings.Platform(i).empty(), "a platform has a name");
        fuzz::Check(settings.IndexOfPlatform(settings.Platform(i)) == i, "a platform is listed once");
        fuzz::Check(LocalSettings::IsValidName(settings.GameKeySetting(i)) &&
                        LocalSettings::IsValidName(settings.SecretKeySetting(i)),
                    "keys are named by setting names");
    }
    return 0;
}
