#pragma once
// The folder that holds what the game writes (preferences, the analytics queue). The game marks a
// folder as its own when it creates it, so that emptying one for a fresh start (`--fresh-data`)
// can never reach a folder a person pointed it at by mistake, such as a home folder.
#include <filesystem>
#include <string_view>

#include "platform/core/Result.h"

namespace engine {

class DataFolder {
public:
    static constexpr std::string_view kMarker = ".hushed-halls-data";

    // Creates `dir` and any missing parent, each private to the user. A folder that did not
    // exist, or held nothing, gets the marker.
    static Result<> Prepare(const std::filesystem::path& dir);

    // Whether `dir` may be emptied: it holds the marker, or there is nothing in it to delete.
    static Result<> CheckEmptiable(const std::filesystem::path& dir);

    // Deletes the game's own files from `dir` and nothing else, keeping the marker and the lock
    // the running game holds. Refused as CheckEmptiable refuses, and with nothing deleted when a
    // folder has one of the game's names; fails naming the first file that could not be deleted.
    static Result<> EmptyGameFiles(const std::filesystem::path& dir);

    // Preferences and the analytics queue with their temporary, journal and set-aside copies, the
    // marker and the folder's lock, by the exact names the game gives them. Files a person puts
    // there (local-settings.json, prefs.json.my-backup) are never the game's.
    static bool IsGameFile(std::string_view fileName);
};

}  // namespace engine
