/*
 * Takes an exclusive flock on the folder's lock file and keeps the descriptor open, since closing
 * it gives the lock up.
 */
#include "platform/device/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/device/PrivateFile.h"

namespace engine {

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

Result<> DataFolderLock::Acquire(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    const Result<int> opened = PrivateFile::Open(file, O_RDONLY);
    if (!opened) return Failure{"cannot lock the data folder \"" + folder.string() + "\": " + opened.error()};
    const int fd = *opened;
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting for it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const std::string why =
            errno == EWOULDBLOCK ? "the data folder \"" + folder.string() + "\" is in use by another copy of the game"
                                 : "cannot lock the data folder \"" + folder.string() + "\": " + std::strerror(errno);
        ::close(fd);
        return Failure{why};
    }
    // Reached only with the new lock held, so a failed Acquire keeps the earlier one.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return {};
}

}  // namespace engine
