#pragma once
// The game's persistent key-value store: integers and texts by key. Values live in memory;
// Save() writes them all to one file private to the user, replacing the old file atomically,
// so a crash at any instant leaves either the previous or the new complete file.
// A file that cannot be used is kept aside, reported once, and play goes on with defaults.
// One store per engine (`engine.Get<PlayerPrefs>()`); its calls may come from any thread.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Engine;

class PlayerPrefs {
public:
    explicit PlayerPrefs(Engine& engine);
    ~PlayerPrefs();
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    // Integers and texts are distinct kinds: reading a key as the other kind gives the
    // default, and setting a key replaces whatever kind it held.
    int GetInt(std::string_view key, int defaultValue = 0);
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "");
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store to its file if anything changed since it was loaded or last saved.
    // A failure is logged and the changes stay pending for the next Save().
    void Save();

    // Binds the store to file and loads it; unsaved changes to the previous file are dropped.
    // Until then, the first use opens the data folder's "prefs.json".
    void Open(const std::filesystem::path& file);

    struct Store;  // the file and its values, under a lock

private:
    std::unique_ptr<Store> store_;
};

}  // namespace engine
