#include "platform/analyticsclient/LocalSettings.h"

#include <cstdlib>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/device/Device.h"

namespace engine::analytics {
namespace {

std::optional<std::string> ValueInFile(const std::filesystem::path& file, std::string_view name) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's own message quotes the text it read, which may be a key: give the position only.
        Debug::LogError(file.string() + ": not valid JSON (at byte " + std::to_string(e.byte) + ")");
        return std::nullopt;
    }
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
    for (char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

std::string LocalSettings::Value(std::string_view name) {
    if (!IsValidName(name)) return {};
    const std::string key(name);
    if (const char* env = std::getenv(key.c_str()); env && *env) return env;
    for (const auto& file : Files()) {
        if (auto value = ValueInFile(file, name); value && !value->empty()) return *value;
    }
    return {};
}

std::vector<std::filesystem::path> LocalSettings::Files() {
    return {Device::DataDir() / kFileName, std::filesystem::path(HH_SOURCE_ASSETS).parent_path() / kFileName};
}

}  // namespace engine::analytics
