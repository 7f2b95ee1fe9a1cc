/*
 * Opens or creates a file and then checks what was opened through its descriptor, so that swapping
 * the path afterwards cannot change the verdict. The first check to fail sets the message, and the
 * descriptor is closed before the failure is returned.
 */
#include "platform/device/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

Result<int> PrivateFile::Open(const std::filesystem::path& file, int flags) {
    // O_NONBLOCK: a planted FIFO must not hang the open; it fails the regular-file check below.
    const int fd = ::open(file.c_str(), flags | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        // Building the message can overwrite errno, so it is copied first.
        const int error = errno;
        return Failure{file.string() + ": " + (error == ELOOP ? "is a symbolic link" : std::strerror(error))};
    }
    struct stat info {};
    std::string problem;
    if (::fstat(fd, &info) != 0)
        problem = std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        problem = "not a regular file";
    else if ((info.st_mode & 077) != 0 && ::fchmod(fd, info.st_mode & 0700) != 0)
        problem = std::strerror(errno);
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        problem = std::strerror(errno);
    if (problem.empty()) return fd;
    ::close(fd);
    return Failure{file.string() + ": " + problem};
}

}  // namespace engine
