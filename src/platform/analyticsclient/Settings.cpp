#include "platform/analyticsclient/Settings.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/analyticsclient/LocalSettings.h"
#include "platform/core/Debug.h"
#include "platform/core/FileReader.h"
#include "platform/sceneio/JsonDocument.h"

namespace engine::analytics {
namespace {

// Thrown while reading a file: the JSON path of the field and what was expected there.
struct FieldError : std::runtime_error {
    FieldError(const std::string& field, const std::string& expected) : std::runtime_error(field + ": " + expected) {}
};

const nlohmann::json& Member(const nlohmann::json& object, const std::string& path, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) throw FieldError(path + "." + name, "missing");
    return *it;
}

std::string Text(const nlohmann::json& value, const std::string& path) {
    if (!value.is_string()) throw FieldError(path, "expected a text");
    return value.get<std::string>();
}

std::string SettingName(const nlohmann::json& value, const std::string& path) {
    // A rejected value is not quoted back: it may be a key pasted in by mistake.
    if (!value.is_string() || !LocalSettings::IsValidName(value.get<std::string>()))
        throw FieldError(path, "expected a setting name (capital letters, digits and _), not a key");
    return value.get<std::string>();
}

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

const std::string& Empty() {
    static const std::string empty;
    return empty;
}

}  // namespace

std::filesystem::path Settings::DefaultFile() {
    return std::filesystem::path(HH_SOURCE_ASSETS) / "resources" / (std::string(kResourcePath) + ".json");
}

Settings Settings::Load(const std::filesystem::path& file) {
    Result<nlohmann::json> parsed = JsonDocument::Load(file, FileReader::kSettingsLimit, JsonDocument::Echo::Secret);
    if (!parsed) {
        Debug::LogError(parsed.error());
        return {};
    }
    Settings settings;
    try {
        const nlohmann::json& root = *parsed;
        if (!root.is_object()) throw FieldError("$", "expected an object");
        for (const auto& [key, value] : root.items()) {
            if (key != "platforms" && key != "collectorUrl") throw FieldError(key, "unknown field");
        }
        if (auto url = root.find("collectorUrl"); url != root.end()) settings.collectorUrl_ = Text(*url, "collectorUrl");
        const nlohmann::json& platforms = Member(root, "$", "platforms");
        if (!platforms.is_array()) throw FieldError("platforms", "expected a list");
        for (std::size_t i = 0; i < platforms.size(); ++i) {
            const std::string path = "platforms[" + std::to_string(i) + "]";
            const nlohmann::json& item = platforms[i];
            if (!item.is_object()) throw FieldError(path, "expected an object");
            for (const auto& [key, value] : item.items()) {
                if (key != "platform" && key != "gameKeySetting" && key != "secretKeySetting" && key != "build")
                    throw FieldError(path + "." + key, "unknown field");
            }
            Entry entry;
            entry.platform = Text(Member(item, path, "platform"), path + ".platform");
            if (entry.platform.empty()) throw FieldError(path + ".platform", "expected a platform name");
            if (settings.IndexOfPlatform(entry.platform) >= 0)
                throw FieldError(path + ".platform", "platform listed twice");
            entry.gameKeySetting = SettingName(Member(item, path, "gameKeySetting"), path + ".gameKeySetting");
            entry.secretKeySetting = SettingName(Member(item, path, "secretKeySetting"), path + ".secretKeySetting");
            if (auto build = item.find("build"); build != item.end()) entry.build = Text(*build, path + ".build");
            settings.entries_.push_back(std::move(entry));
        }
    } catch (const FieldError& e) {
        Debug::LogError(file.string() + ": " + e.what());
        return {};
    }
    return settings;
}

std::vector<std::string> Settings::Platforms() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries_) names.push_back(entry.platform);
    return names;
}

int Settings::IndexOfPlatform(std::string_view platform) const {
    auto it = std::ranges::find_if(entries_, [&](const Entry& e) { return SameName(e.platform, platform); });
    return it == entries_.end() ? -1 : static_cast<int>(it - entries_.begin());
}

int Settings::AddPlatform(std::string_view platform) {
    if (platform.empty()) {
        Debug::LogError("analytics settings: a platform needs a name");
        return -1;
    }
    if (int index = IndexOfPlatform(platform); index >= 0) {
        Debug::LogWarning("analytics settings: platform " + std::string(platform) + " is already listed");
        return index;
    }
    entries_.push_back({std::string(platform), {}, {}, {}});
    return PlatformCount() - 1;
}

const Settings::Entry* Settings::At(int index) const {
    if (index >= 0 && index < PlatformCount()) return &entries_[static_cast<std::size_t>(index)];
    Debug::LogError("analytics settings: no platform entry " + std::to_string(index) + " (" +
                    std::to_string(PlatformCount()) + " listed)");
    return nullptr;
}

Settings::Entry* Settings::At(int index) {
    return const_cast<Entry*>(static_cast<const Settings&>(*this).At(index));
}

const std::string& Settings::Platform(int index) const {
    const Entry* entry = At(index);
    return entry ? entry->platform : Empty();
}

const std::string& Settings::GameKeySetting(int index) const {
    const Entry* entry = At(index);
    return entry ? entry->gameKeySetting : Empty();
}

const std::string& Settings::SecretKeySetting(int index) const {
    const Entry* entry = At(index);
    return entry ? entry->secretKeySetting : Empty();
}

const std::string& Settings::Build(int index) const {
    const Entry* entry = At(index);
    return entry ? entry->build : Empty();
}

void Settings::SetKeySetting(std::string& field, std::string_view settingName, std::string_view what) {
    if (!LocalSettings::IsValidName(settingName)) {
        Debug::LogError("analytics settings: the " + std::string(what) +
                        " must be a setting name (capital letters, digits and _), not a key");
        return;
    }
    field = settingName;
}

void Settings::SetGameKeySetting(int index, std::string_view settingName) {
    if (Entry* entry = At(index)) SetKeySetting(entry->gameKeySetting, settingName, "game key");
}

void Settings::SetSecretKeySetting(int index, std::string_view settingName) {
    if (Entry* entry = At(index)) SetKeySetting(entry->secretKeySetting, settingName, "secret key");
}

void Settings::SetBuild(int index, std::string_view build) {
    if (Entry* entry = At(index)) entry->build = build;
}

std::string Settings::GameKey(int index) const {
    return LocalSettings::Value(GameKeySetting(index));
}
std::string Settings::SecretKey(int index) const {
    return LocalSettings::Value(SecretKeySetting(index));
}

}  // namespace engine::analytics
