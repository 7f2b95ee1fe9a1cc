/*
 * Keeps integer and text preferences in memory and stores them as one JSON object. Every access
 * goes through the store's mutex, and the first one loads the default file unless Open has already
 * chosen another. Setters and deletions change only the map and mark it dirty; Save writes the
 * whole map to a temporary file that then replaces the old one. A file that cannot be read or
 * parsed is moved aside with a warning, and the store starts empty.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <variant>

#include "platform/core/Debug.h"
#include "platform/core/FileReader.h"
#include "platform/core/JsonDocument.h"
#include "platform/device/CorruptFileName.h"
#include "platform/device/Device.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Value = std::variant<int, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

}  // namespace

// `mutex` guards all the other fields. `open` means that a load was attempted, even if it found no
// file or a bad one; `dirty` means that `values` holds changes no successful save has written.
struct PlayerPrefs::Store {
    std::mutex mutex;
    fs::path file;
    bool open = false;
    bool dirty = false;
    Values values;
};

namespace {

using Store = PlayerPrefs::Store;

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

// Reads errno itself, so it has to run before any other system call can replace the value.
std::string SystemError(std::string_view action, const fs::path& path) {
    return std::string(action) + " \"" + path.string() + "\" failed: " + ErrnoText(errno);
}

std::optional<int> ToInt(const Json& value) {
    using Limits = std::numeric_limits<int>;
    // Converting a number outside int's range is undefined, so check kind and range first.
    if (value.is_number_unsigned()) {
        // The JSON parser stores non-negative integers as unsigned, so 2147483647 passes here and
        // 2147483648 falls through to nullopt. A number written as 3.0 is floating point and
        // matches neither branch.
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(Limits::max())) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= Limits::min() && number <= Limits::max()) return static_cast<int>(number);
    }
    return std::nullopt;
}

// The problem in an error "<file>: <problem>" from the readers.
std::string ProblemOf(const std::string& error, const fs::path& file) {
    // The callers' messages name the file already, so the prefix is cut to avoid naming it twice;
    // an error without it is passed on whole.
    const std::string prefix = file.string() + ": ";
    return error.starts_with(prefix) ? error.substr(prefix.size()) : error;
}

// Fills values from the file's text; returns what is wrong with it, empty if nothing.
// One bad entry condemns the whole file: only Save() writes it, always whole, so a bad entry
// means something else damaged or edited it, and keeping the rest would mix two states.
std::string Parse(const std::string& text, const fs::path& file, Values& values) {
    Result<Json> parsed = JsonDocument::Parse(text, file.string());
    if (!parsed) return ProblemOf(parsed.error(), file);
    const Json& document = *parsed;
    if (!document.is_object()) {
        return std::string("expected an object of keys at the top level, found ") + document.type_name();
    }
    for (const auto& entry : document.items()) {
        const Json& value = entry.value();
        const std::string where = "key \"" + entry.key() + "\": ";
        if (value.is_string()) {
            values.emplace(entry.key(), value.get<std::string>());
        } else if (const std::optional<int> number = ToInt(value)) {
            values.emplace(entry.key(), *number);
        } else if (value.is_number()) {
            // Reached by numbers that ToInt refused, such as 2.5 or 3000000000. Booleans, nulls,
            // arrays and nested objects go to the last branch.
            return where + value.dump() + " is not a whole number from " +
                   std::to_string(std::numeric_limits<int>::min()) + " to " +
                   std::to_string(std::numeric_limits<int>::max());
        } else {
            return where + "expected an integer or a text, found " + value.type_name();
        }
    }
    return {};
}

// Frees the path before a later Save writes to it, so the damaged content stays available. The
// rename uses the error_code form: a failure does not throw but becomes part of the warning.
void KeepAside(const fs::path& file, const std::string& problem) {
    const fs::path aside = CorruptFileName::For(file);
    std::error_code error;
    fs::rename(file, aside, error);
    const std::string kept =
        error ? "could not move it aside (" + error.message() + ")" : "kept it as \"" + aside.string() + "\"";
    Debug::LogWarning("Preferences file \"" + file.string() + "\" is unusable: " + problem + "; " + kept +
                      " and started from defaults");
}

// The caller must hold the store's mutex. Whatever the store held before is dropped, unsaved
// changes included.
void Load(Store& store, const fs::path& file) {
    store.file = file;
    store.open = true;
    store.dirty = false;
    store.values.clear();
    const Result<std::optional<std::string>> text = FileReader::ReadIfPresent(file, FileReader::kPreferencesLimit);
    // A successful read without text means that there is no file yet, which is normal on a first
    // run and gives no warning.
    if (text && !*text) return;
    const std::string problem =
        text ? Parse(**text, file, store.values) : "could not be read (" + ProblemOf(text.error(), file) + ")";
    if (problem.empty()) return;
    // Parse may have added entries before it met the bad one; they go too, so no half-read file is
    // used.
    store.values.clear();
    KeepAside(file, problem);
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // write may take only part of the text: if 60 of 100 bytes go out, the next round sends
        // the other 40. A call interrupted by a signal returns -1 with EINTR and is repeated with
        // the text unchanged.
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Returns what went wrong, empty on success. The temporary file is complete and on disk
// before it replaces the old one.
std::string WriteTemp(const fs::path& temp, std::string_view text) {
    // Readable and writable by the owner only. O_NOFOLLOW makes the open fail if the temporary
    // name is a symbolic link, rather than writing to its target.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return SystemError("creating", temp);
    std::string problem;
    // fchmod: a leftover temporary file from a crash keeps its mode through O_TRUNC.
    if (::fchmod(fd, 0600) != 0 || !WriteAll(fd, text) || ::fsync(fd) != 0) {
        // Built before close, which could overwrite errno.
        problem = SystemError("writing", temp);
    }
    // close can still report a failed write, but an earlier problem is the one worth keeping.
    if (::close(fd) != 0 && problem.empty()) problem = SystemError("writing", temp);
    return problem;
}

// Makes the rename itself durable.
std::string SyncFolder(const fs::path& folder) {
    // The new name is an entry in the folder, so syncing the file alone would not be enough to
    // keep it through a power loss.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return SystemError("opening folder", folder);
    std::string problem;
    if (::fsync(fd) != 0) problem = SystemError("syncing folder", folder);
    ::close(fd);
    return problem;
}

std::string WriteAtomically(const fs::path& file, std::string_view text) {
    // In the same folder as the target, since rename replaces a file in one step only within a
    // single file system.
    const fs::path temp = file.string() + ".tmp";
    std::string problem = WriteTemp(temp, text);
    if (problem.empty() && std::rename(temp.c_str(), file.c_str()) != 0) {
        problem = SystemError("replacing", file);
    }
    if (!problem.empty()) {
        ::unlink(temp.c_str());
        // The preferences file has not been touched at this point, so the last saved state
        // survives a failed write.
        return problem;
    }
    // A bare file name such as "prefs.json" has no parent path, so the current folder is synced.
    // If this fails, the new file is already in place, yet the save counts as failed.
    return SyncFolder(file.has_parent_path() ? file.parent_path() : fs::path("."));
}

void Write(Store& store) {
    Json document = Json::object();
    for (const auto& entry : store.values) {
        std::visit([&](const auto& v) { document[entry.first] = v; }, entry.second);
    }
    // Invalid UTF-8 in a text is written as U+FFFD rather than failing the whole save.
    const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    const std::string problem = WriteAtomically(store.file, text);
    if (problem.empty()) {
        // Cleared only on success: after an error the changes stay dirty and the next Save tries
        // again.
        store.dirty = false;
    } else {
        Debug::LogError("Preferences not saved to \"" + store.file.string() + "\": " + problem);
    }
}

// Runs action on the store under its lock, opening the default file on first use.
template <class Action>
decltype(auto) WithStore(Store& store, Action action) {
    // Held until the action has returned. The mutex is not recursive, so an action must not call a
    // PlayerPrefs method or WithStore on the same store.
    std::lock_guard lock(store.mutex);
    if (!store.open) Load(store, Device::DataDir() / "prefs.json");
    return action(store);
}

// Gives null both for a missing key and for a value of the other type. The pointer leads into the
// map, so use it only under the lock.
template <class T>
const T* Find(const Store& store, std::string_view key) {
    const auto found = store.values.find(key);
    return found == store.values.end() ? nullptr : std::get_if<T>(&found->second);
}

// Setting a key also replaces its type: a text stored over an integer makes GetInt return its
// default from then on. The store becomes dirty even if the value is the same.
template <class T>
void Set(Store& store, std::string_view key, T value) {
    WithStore(store, [&](Store& locked) {
        const auto found = locked.values.find(key);
        if (found == locked.values.end()) {
            locked.values.emplace(std::string(key), std::move(value));
        } else {
            found->second = std::move(value);
        }
        locked.dirty = true;
    });
}

}  // namespace

// Touches no file; loading waits for the first access or for Open.
PlayerPrefs::PlayerPrefs(Engine&) : store_(std::make_unique<Store>()) {}

// Does not save: changes made since the last Save are lost. It is defined here because destroying
// the unique_ptr needs the complete Store.
PlayerPrefs::~PlayerPrefs() = default;

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return WithStore(*store_, [&](const Store& store) {
        const int* value = Find<int>(store, key);
        return value ? *value : defaultValue;
    });
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(*store_, key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return WithStore(*store_, [&](const Store& store) {
        const std::string* value = Find<std::string>(store, key);
        // The text is copied while the lock is held, so the caller keeps no reference into the
        // map.
        return value ? *value : std::string(defaultValue);
    });
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(*store_, key, std::string(value));
}

// True for either type, so a key can exist while the getter of the other type still returns its
// default.
bool PlayerPrefs::HasKey(std::string_view key) {
    return WithStore(*store_, [&](const Store& store) { return store.values.find(key) != store.values.end(); });
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    WithStore(*store_, [&](Store& store) {
        const auto found = store.values.find(key);
        // Removing nothing leaves `dirty` alone, so a later Save does not rewrite the file for it.
        if (found == store.values.end()) return;
        store.values.erase(found);
        store.dirty = true;
    });
}

void PlayerPrefs::DeleteAll() {
    WithStore(*store_, [](Store& store) {
        if (store.values.empty()) return;
        store.values.clear();
        store.dirty = true;
    });
}

// Does nothing when no change is waiting. A failure is only logged; the caller is not told.
void PlayerPrefs::Save() {
    WithStore(*store_, [](Store& store) {
        if (store.dirty) Write(store);
    });
}

// Takes the lock directly, because WithStore would first load the default file if none was open.
void PlayerPrefs::Open(const std::filesystem::path& file) {
    std::lock_guard lock(store_->mutex);
    Load(*store_, file);
}

}  // namespace engine
