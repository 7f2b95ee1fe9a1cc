/*
 * Reads the settings record from JSON and gives indexed access to its platform entries. Load
 * parses the file and hands it to Parse, which lets the Describe functions check single fields and
 * then checks what spans the record. The accessors go through At, which logs a bad index, and the
 * key getters pass the stored setting name on to LocalSettings. Entries hold names of settings, so
 * a key's value is looked up only when asked for.
 */
#include "platform/analyticsclient/Settings.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/analyticsclient/LocalSettings.h"
#include "platform/core/Debug.h"
#include "platform/core/FileReader.h"
#include "platform/core/JsonDocument.h"
#include "platform/reflect/TypeInfo.h"

namespace engine::analytics {
namespace {

// The casts matter: tolower is undefined for the negative values a plain char can have.
bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Gives the accessors that return references something that outlives the call when the index is
// bad.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

}  // namespace

std::filesystem::path Settings::DefaultFile() {
    return std::filesystem::path(HH_SOURCE_ASSETS) / "resources" / (std::string(kResourcePath) + ".json");
}

void Settings::Entry::Describe(TypeInfo<Entry>& t) {
    // A check returns an empty text to accept the value and a message to refuse it.
    const auto settingName = [](const std::string& name) {
        // A rejected value is not quoted back: it may be a key pasted in by mistake.
        return LocalSettings::IsValidName(name) ? ""
                                                : std::string(
                                                      "expected a setting name (capital letters, digits and _), "
                                                      "not a key");
    };
    t.field(HH_MEMBER(platform), [](const std::string& name) { return name.empty() ? "expected a platform name" : ""; })
        .field(HH_MEMBER(gameKeySetting), settingName)
        .field(HH_MEMBER(secretKeySetting), settingName)
        .field(HH_MEMBER(build));
}

void Settings::Describe(TypeInfo<Settings>& t) {
    t.field(HH_MEMBER(platforms_)).field(HH_MEMBER(collectorUrl_));
}

// Errors raised while reading arrive as LoadError and leave as a Failure, so callers see no
// exception for a bad record.
Result<Settings> Settings::Parse(const nlohmann::json& root, const std::string& fileName) {
    ReadContext ctx(fileName, nullptr);
    Settings settings;
    try {
        ReadValue(settings, root, ctx);
        // What the record reader cannot know: the fields every file and entry must name, and one entry a platform.
        if (!root.contains("platforms")) {
            auto scope = ctx.Enter("platforms");
            ctx.Fail("missing");
        }
        auto list = ctx.Enter("platforms");
        // platforms_ was filled from the same array in root, so index i names the same entry in
        // both. The raw JSON is consulted because a field left out cannot be told from an empty
        // one once it is in the struct.
        for (std::size_t i = 0; i < settings.platforms_.size(); ++i) {
            auto item = ctx.Enter(i);
            for (const char* required : {"platform", "gameKeySetting", "secretKeySetting"})
                if (!root["platforms"][i].contains(required)) {
                    auto field = ctx.Enter(required);
                    ctx.Fail("missing");
                }
            // IndexOfPlatform gives the first match, so an entry that finds an earlier index is a
            // repeat: in Android, iOS, android the third finds 0 instead of 2. Case is ignored
            // here as in later lookups, which could otherwise never reach the second entry.
            if (settings.IndexOfPlatform(settings.platforms_[i].platform) != static_cast<int>(i)) {
                auto field = ctx.Enter("platform");
                ctx.Fail("platform listed twice");
            }
        }
    } catch (const LoadError& e) {
        return Failure{e.what()};
    }
    return settings;
}

Settings Settings::Load(const std::filesystem::path& file) {
    Result<nlohmann::json> root = JsonDocument::Load(file, FileReader::kSettingsLimit, JsonDocument::Echo::Secret);
    // A read failure is carried over as it is, so both kinds of failure meet in the one log call
    // below.
    Result<Settings> settings = root ? Parse(*root, file.string()) : Failure{root.error()};
    if (!settings) {
        Debug::LogError(settings.error());
        return {};
    }
    return std::move(*settings);
}

std::vector<std::string> Settings::Platforms() const {
    std::vector<std::string> names;
    for (const Entry& entry : platforms_) names.push_back(entry.platform);
    return names;
}

int Settings::IndexOfPlatform(std::string_view platform) const {
    auto it = std::ranges::find_if(platforms_, [&](const Entry& e) { return SameName(e.platform, platform); });
    return it == platforms_.end() ? -1 : static_cast<int>(it - platforms_.begin());
}

int Settings::AddPlatform(std::string_view platform) {
    if (platform.empty()) {
        Debug::LogError("analytics settings: a platform needs a name");
        return -1;
    }
    // Adding android when Android is at 0 returns 0 and leaves the entry, with its spelling and
    // key settings, untouched.
    if (int index = IndexOfPlatform(platform); index >= 0) {
        Debug::LogWarning("analytics settings: platform " + std::string(platform) + " is already listed");
        return index;
    }
    platforms_.push_back({std::string(platform), {}, {}, {}});
    return PlatformCount() - 1;
}

// The pointer leads into the vector, so it holds only until a platform is added or the list is
// cleared. The same goes for the references the accessors return.
const Settings::Entry* Settings::At(int index) const {
    if (index >= 0 && index < PlatformCount()) return &platforms_[static_cast<std::size_t>(index)];
    Debug::LogError("analytics settings: no platform entry " + std::to_string(index) + " (" +
                    std::to_string(PlatformCount()) + " listed)");
    return nullptr;
}

Settings::Entry* Settings::At(int index) {
    // Casting const away is sound because this overload is called only on a Settings that is not
    // const; it keeps the range check and its message in one place.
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

// On refusal the field keeps its former name. The message says which key was meant through `what`
// but leaves out the refused text, which may itself be a key.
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

// Unlike the key settings, the build text is taken unchecked, and an empty one is allowed.
void Settings::SetBuild(int index, std::string_view build) {
    if (Entry* entry = At(index)) entry->build = build;
}

// A bad index or an entry without a key setting yields an empty name; LocalSettings::Value refuses
// that as invalid and returns empty without searching.
std::string Settings::GameKey(int index) const {
    return LocalSettings::Value(GameKeySetting(index));
}
std::string Settings::SecretKey(int index) const {
    return LocalSettings::Value(SecretKeySetting(index));
}

}  // namespace engine::analytics
