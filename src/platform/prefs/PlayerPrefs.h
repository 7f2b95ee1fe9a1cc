#pragma once
// The game's persistent key-value store: integers and texts by key. Values live in memory;
// Save() writes them all to one file private to the user, replacing the old file atomically,
// so a crash at any instant leaves either the previous or the new complete file.
// A file that cannot be used is kept aside, reported once, and play goes on with defaults.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    // Integers and texts are distinct kinds: reading a key as the other kind gives the
    // default, and setting a key replaces whatever kind it held.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store to its file if anything changed since it was loaded or last saved.
    // A failure is logged and the changes stay pending for the next Save().
    static void Save();

    // Binds the store to file and loads it; unsaved changes to the previous file are dropped.
    // Until then, the first use opens Device::DataDir() / "prefs.json".
    static void Open(const std::filesystem::path& file);

    // Forgets the values and the file; the next use opens the default file again.
    static void ResetForTests();
};

}  // namespace engine
