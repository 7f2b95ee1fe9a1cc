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

bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / kFileName;
    const Result<int> opened = PrivateFile::Open(file, O_RDONLY);
    if (!opened) {
        error = "cannot lock the data folder \"" + folder.string() + "\": " + opened.error();
        return false;
    }
    const int fd = *opened;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK
                    ? "the data folder \"" + folder.string() + "\" is in use by another copy of the game"
                    : "cannot lock the data folder \"" + folder.string() + "\": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return true;
}

}  // namespace engine
