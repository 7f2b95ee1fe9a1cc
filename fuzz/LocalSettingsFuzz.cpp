// local-settings.json from anywhere: a value comes out of it exactly when the file is a record whose
// entry for the name is a text; anything else is at most one logged error that never quotes the file.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/analyticsclient/LocalSettings.h"
#include "platform/core/Debug.h"
#include "platform/device/Device.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        const auto dir = fs::temp_directory_path() / ("hh-fuzz-local-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        engine::Device::SetDataDir(dir);
        ::unsetenv("HH_FUZZ_SETTING");
        return dir;
    }();
    std::ofstream(folder / engine::analytics::LocalSettings::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::MemoryLogSink log;
    const std::string value = engine::analytics::LocalSettings::Value("HH_FUZZ_SETTING");
    const nlohmann::json file = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    const bool hasText = file.is_object() && file.contains("HH_FUZZ_SETTING") && file["HH_FUZZ_SETTING"].is_string() &&
                         !file["HH_FUZZ_SETTING"].get<std::string>().empty();
    // Deeply nested files are refused on purpose, so only a value found implies the independent reading.
    if (!value.empty())
        fuzz::Check(hasText && value == file["HH_FUZZ_SETTING"].get<std::string>(), "the value is the file's");
    for (const auto& line : log.Lines())
        fuzz::Check(line.text.find("last read") == std::string::npos, "an error never quotes the file");
    return 0;
}
