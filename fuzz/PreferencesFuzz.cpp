// A preferences file from anywhere: it loads, or is set aside with defaults. What loads keeps every value
// through a save and a reload, exactly as an independent reading of the file gives it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

const fs::path& Folder() {
    static const fs::path folder = [] {
        const auto dir = fs::temp_directory_path() / ("hh-fuzz-prefs-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        return dir;
    }();
    return folder;
}

bool IsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
           value.get<std::int64_t>() <= std::numeric_limits<int>::max();
}

// Every entry of the file reads back as the store holds it.
void CheckValues(PlayerPrefs& prefs, const nlohmann::json& file) {
    for (const auto& [key, value] : file.items()) {
        fuzz::Check(prefs.HasKey(key), "every key of a loaded file is there");
        if (value.is_string())
            fuzz::Check(prefs.GetString(key, "\x01") == value.get<std::string>(), "a text reads back whole");
        else
            fuzz::Check(prefs.GetInt(key, 0) == value.get<int>() && prefs.GetInt(key, 1) == value.get<int>(),
                        "an integer reads back whole");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = Folder() / "prefs.json";
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::MemoryLogSink log;
    engine::Engine engine;
    PlayerPrefs& prefs = engine.Get<PlayerPrefs>();
    prefs.Open(file);
    const bool loaded = log.Lines().empty();
    const nlohmann::json independent = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    bool wellFormed = independent.is_object();
    if (wellFormed)
        for (const auto& [key, value] : independent.items())
            wellFormed = wellFormed && (value.is_string() || IsInt(value));
    fuzz::Check(loaded == wellFormed, "exactly the well-formed files load");
    if (!loaded)
        fuzz::Check(log.Lines().size() == 1 && !fs::exists(file), "a refused file is set aside with one warning");
    if (loaded) {
        CheckValues(prefs, independent);
        // Setting a value to itself marks the store changed, so Save writes the file anew.
        if (!independent.empty()) {
            const auto first = independent.begin();
            if (first->is_string())
                prefs.SetString(first.key(), first->get<std::string>());
            else
                prefs.SetInt(first.key(), first->get<int>());
        }
        prefs.Save();
        prefs.Open(file);
        fuzz::Check(log.Lines().empty(), "a saved file loads again without a warning");
        CheckValues(prefs, independent);
    }
    return 0;
}
