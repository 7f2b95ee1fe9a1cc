#pragma once
// The analytics settings record: a list of platform entries, each with the names of the settings
// that hold its game key and secret key (the keys themselves never live in the record or its file)
// and its build text. Loaded from the resource "GameAnalytics/Settings"; file format:
//   { "platforms": [ { "platform": "Android", "gameKeySetting": "HH_GA_GAME_KEY",
//                      "secretKeySetting": "HH_GA_SECRET_KEY", "build": "" }, … ] }
// "build" is optional; an empty build means the application's version. The optional top-level
// "collectorUrl" is where delivery sends the queue (the HH_GA_COLLECTOR_URL setting overrides it).
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace engine {
template <class T>
class TypeInfo;
}

namespace engine::analytics {

class Settings {
public:
    static constexpr std::string_view kResourcePath = "GameAnalytics/Settings";

    // assets/resources/GameAnalytics/Settings.json of the source tree the build came from.
    static std::filesystem::path DefaultFile();

    // A missing or broken file is one error naming the file and the field; the record is then empty.
    static Settings Load(const std::filesystem::path& file);

    int PlatformCount() const { return static_cast<int>(platforms_.size()); }
    std::vector<std::string> Platforms() const;
    // Platform names compare without regard to case; -1 when not listed.
    int IndexOfPlatform(std::string_view platform) const;

    // Appends an entry with no key settings and an empty build; returns its index.
    // A platform already listed keeps its entry (warning); an empty name is refused (-1).
    int AddPlatform(std::string_view platform);
    void ClearPlatforms() { platforms_.clear(); }

    // Entry accessors; an index outside the list is a logged error and reads as empty.
    const std::string& Platform(int index) const;
    const std::string& GameKeySetting(int index) const;
    const std::string& SecretKeySetting(int index) const;
    const std::string& Build(int index) const;

    // A name that is not a setting name (see LocalSettings::IsValidName) is refused with an error.
    void SetGameKeySetting(int index, std::string_view settingName);
    void SetSecretKeySetting(int index, std::string_view settingName);
    void SetBuild(int index, std::string_view build);

    // The values of the entry's key settings; empty when unset.
    std::string GameKey(int index) const;
    std::string SecretKey(int index) const;

    const std::string& CollectorUrl() const { return collectorUrl_; }

    bool operator==(const Settings&) const = default;

    // The file's record, read through the scene reader: "<file>: /platforms/0/build: expected a text".
    static void Describe(TypeInfo<Settings>& t);

private:
    struct Entry {
        std::string platform;
        std::string gameKeySetting;
        std::string secretKeySetting;
        std::string build;
        bool operator==(const Entry&) const = default;
        static void Describe(TypeInfo<Entry>& t);
    };

    static Result<Settings> Parse(const nlohmann::json& root, const std::string& fileName);

    const Entry* At(int index) const;
    Entry* At(int index);
    static void SetKeySetting(std::string& field, std::string_view settingName, std::string_view what);

    std::vector<Entry> platforms_;
    std::string collectorUrl_;
};

}  // namespace engine::analytics
