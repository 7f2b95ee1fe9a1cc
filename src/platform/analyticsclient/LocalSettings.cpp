/*
 * Looks a setting up by name at each call, with no cache: the environment first, then the files in
 * the order Files gives. The first value that is not empty wins, and a file that cannot be used is
 * logged and passed over.
 */
#include "platform/analyticsclient/LocalSettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Debug.h"
#include "platform/core/FileReader.h"
#include "platform/core/JsonDocument.h"
#include "platform/device/Device.h"

namespace engine::analytics {
namespace {

// Two layers come back from the read: a failed Result is an error worth logging, while an empty
// optional means the file is absent, which is normal and silent. A missing name is silent too.
std::optional<std::string> ValueInFile(const std::filesystem::path& file, std::string_view name) {
    const Result<std::optional<std::string>> text = FileReader::ReadIfPresent(file, FileReader::kSettingsLimit);
    if (!text) {
        Debug::LogError(text.error());
        return std::nullopt;
    }
    if (!*text) return std::nullopt;
    // The text may hold keys: errors give a position, never the text itself.
    const Result<nlohmann::json> parsed = JsonDocument::Parse(**text, file.string(), JsonDocument::Echo::Secret);
    if (!parsed) {
        Debug::LogError(parsed.error());
        return std::nullopt;
    }
    const nlohmann::json& json = *parsed;
    if (!json.is_object()) {
        Debug::LogError(file.string() + ": expected an object of setting names and texts");
        return std::nullopt;
    }
    auto it = json.find(std::string(name));
    if (it == json.end()) return std::nullopt;
    if (!it->is_string()) {
        Debug::LogError(file.string() + ": \"" + std::string(name) + "\" must be a text");
        return std::nullopt;
    }
    return it->get<std::string>();
}

}  // namespace

bool LocalSettings::IsValidName(std::string_view name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    // Plain ASCII ranges keep the answer independent of the locale: HH_GA_GAME_KEY passes, 2KEY
    // and hh_key fail.
    for (char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

std::string LocalSettings::Value(std::string_view name) {
    if (!IsValidName(name)) return {};
    const std::string key(name);
    // A variable set to an empty text counts as unset, so the files still get their turn.
    if (const char* env = std::getenv(key.c_str()); env && *env) return env;
    for (const auto& file : Files()) {
        if (auto value = ValueInFile(file, name); value && !value->empty()) return *value;
    }
    return {};
}

std::vector<std::filesystem::path> LocalSettings::Files() {
    std::vector<std::filesystem::path> files = {Device::DataDir() / kFileName};
    if (kFromSourceTree) files.push_back(std::filesystem::path(HH_SOURCE_ASSETS).parent_path() / kFileName);
    return files;
}

}  // namespace engine::analytics
