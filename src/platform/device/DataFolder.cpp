/*
 * Creates the game's data folder, marks it, and on request empties it of the game's own files.
 * Prepare writes the marker into a new or empty folder; EmptyGameFiles has CheckEmptiable look for
 * it, then deletes only names that IsGameFile accepts. The name tables and the suffix parser
 * therefore decide what can be deleted, and a new kind of game file must be made known to
 * IsGameFile or emptying leaves it behind.
 */
#include "platform/device/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/device/DataFolderLock.h"
#include "platform/nav/NavTileStore.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMarkerText = "Hushed Halls keeps its preferences and analytics queue here.\n";

// The files the game writes, by exact name.
constexpr std::string_view kGameFiles[] = {"prefs.json",       "prefs.json.tmp",   "analytics.db",
                                           "analytics.db-wal", "analytics.db-shm", "analytics.db.journal"};
// Files set aside as unusable: "<file>.corrupt-20240131T235959Z", numbered "-2", "-3", … (CorruptFileName),
// and for the database its log, with "-wal" after the stamp.
constexpr std::string_view kSetAsideFiles[] = {"prefs.json", "analytics.db"};
constexpr std::string_view kCorrupt = ".corrupt-";

// Empty text is not a number, so a bare "-" after the stamp is refused.
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "20240131T235959Z", then nothing, "-N" or, after a database, "-wal" / "-N-wal".
bool IsSetAsideSuffix(std::string_view rest, bool database) {
    // Eight digits, "T", six digits and "Z" make 16 characters. The length test comes first so
    // that the indexing after it stays in range. Only the shape is checked, not whether the date
    // exists.
    constexpr std::size_t kStamp = 16;
    if (rest.size() < kStamp || !AllDigits(rest.substr(0, 8)) || rest[8] != 'T' || !AllDigits(rest.substr(9, 6)) ||
        rest[15] != 'Z')
        return false;
    rest.remove_prefix(kStamp);
    // "-wal" has to come off before the number is read: "-2-wal" becomes "-2", which passes. For
    // prefs.json it stays on and fails the digit test.
    if (database && rest.ends_with("-wal")) rest.remove_suffix(4);
    return rest.empty() || (rest[0] == '-' && AllDigits(rest.substr(1)));
}

// Makes each prefix of the path in turn, "/a" and then "/a/b". Folders that already exist are
// accepted and keep their permissions; 0700 applies only to those made here.
std::error_code MakePrivateDirs(const fs::path& dir) {
    fs::path partial;
    for (const fs::path& part : dir) {
        partial /= part;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return {errno, std::generic_category()};
    }
    std::error_code error;
    // mkdir also reports EEXIST when the name belongs to a plain file, so the end result is
    // checked once more.
    if (!fs::is_directory(dir, error) && !error) error = std::make_error_code(std::errc::not_a_directory);
    return error;
}

std::error_code WriteMarker(const fs::path& dir) {
    const fs::path file = dir / DataFolder::kMarker;
    // O_NOFOLLOW makes the open fail if the marker's name is a symbolic link, so nothing outside
    // the folder is truncated.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return {errno, std::generic_category()};
    const bool written =
        ::write(fd, kMarkerText.data(), kMarkerText.size()) == static_cast<ssize_t>(kMarkerText.size());
    // Saved before close, which may overwrite errno.
    const int writeErrno = errno;
    if (::close(fd) != 0 && written) return {errno, std::generic_category()};
    return written ? std::error_code{} : std::error_code{writeErrno, std::generic_category()};
}

}  // namespace

bool DataFolder::IsGameFile(std::string_view fileName) {
    if (fileName == kMarker || fileName == DataFolderLock::kFileName) return true;
    if (std::find(std::begin(kGameFiles), std::end(kGameFiles), fileName) != std::end(kGameFiles)) return true;
    if (NavTileStore::IsStoreFile(fileName)) return true;
    for (std::string_view file : kSetAsideFiles) {
        // For "analytics.db.corrupt-20240131T235959Z-wal" this cuts 12 and then 9 characters and
        // leaves the stamp with "-wal" for the suffix check.
        if (fileName.starts_with(file) && fileName.substr(file.size()).starts_with(kCorrupt))
            return IsSetAsideSuffix(fileName.substr(file.size() + kCorrupt.size()), file == "analytics.db");
    }
    return false;
}

Result<> DataFolder::Prepare(const fs::path& dir) {
    std::error_code error;
    // Has to be asked before the folders are made, since afterwards the answer would be yes for a
    // new folder too.
    const bool existed = fs::exists(dir, error);
    error = MakePrivateDirs(dir);
    if (error) return Failure{"data folder \"" + dir.string() + "\" could not be created: " + error.message()};
    // A folder that already holds something is usable but gets no marker, so one the game did not
    // mark stays closed to emptying.
    if (existed && !fs::is_empty(dir, error)) return {};
    if (!error) error = WriteMarker(dir);
    if (error)
        return Failure{"data folder \"" + dir.string() + "\": cannot write " + std::string(kMarker) + ": " +
                       error.message()};
    return {};
}

Result<> DataFolder::CheckEmptiable(const fs::path& dir) {
    std::error_code error;
    // Does not follow a link, so a link to a folder is refused as not being a folder.
    const fs::file_status status = fs::symlink_status(dir, error);
    // Tested before the error, because a missing path can set that as well.
    if (status.type() == fs::file_type::not_found) return {};
    const std::string folder = "--fresh-data: \"" + dir.string() + "\"";
    if (error) return Failure{folder + ": " + error.message()};
    if (!fs::is_directory(status)) return Failure{folder + " is not a folder"};
    if (fs::is_empty(dir, error) && !error) return {};
    // The marker must be a regular file; a link of that name does not count.
    if (!fs::is_regular_file(fs::symlink_status(dir / kMarker, error)))
        return Failure{folder + " was not emptied: it holds no " + std::string(kMarker) +
                       " file, so it is not a data folder the game made"};
    return {};
}

Result<> DataFolder::EmptyGameFiles(const fs::path& dir) {
    if (Result<> emptiable = CheckEmptiable(dir); !emptiable) return emptiable;
    std::error_code error;
    if (!fs::exists(dir, error)) return {};
    const std::string folder = "--fresh-data: \"" + dir.string() + "\"";
    fs::directory_iterator entries(dir, error);
    if (error) return Failure{folder + ": cannot list it: " + error.message()};
    // Everything is checked before anything goes, so a refusal leaves the folder as it was.
    std::vector<fs::path> doomed;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        // IsGameFile accepts the marker and the lock too, so they are skipped by name. Without the
        // marker the folder could not be emptied again once it held files, and with the lock file
        // gone another process could create and lock a new one while the old is still held.
        if (name == kMarker || name == DataFolderLock::kFileName || !IsGameFile(name)) continue;
        // A link is taken itself, never what it points at; the game never makes a folder.
        if (entry.is_directory(error) && !entry.is_symlink(error))
            return Failure{folder + " was not emptied: \"" + name + "\" is a folder, not a file the game wrote"};
        doomed.push_back(entry.path());
    }
    for (const fs::path& file : doomed) {
        // A file that has vanished meanwhile is no error. After a failure, files deleted earlier
        // stay deleted.
        fs::remove(file, error);
        if (error) return Failure{folder + ": cannot delete \"" + file.filename().string() + "\": " + error.message()};
    }
    return {};
}

}  // namespace engine
