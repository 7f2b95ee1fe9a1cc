/*
 * Reads a whole regular file into a string, up to a byte limit, and turns each failure into a
 * message that starts with the path. Both public calls share ReadFile and differ in one case: a
 * missing file is an error for Read and an empty optional for ReadIfPresent. The limit is checked
 * against the reported size first and again on the bytes as they arrive.
 */
#include "platform/core/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a named pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

// 2097152 becomes "2 MiB", while 1500000 stays "1500000 bytes".
std::string SizeText(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// Closes the file on every return path of ReadFile.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

Result<std::optional<std::string>> ReadFile(const std::filesystem::path& file, std::size_t maxBytes,
                                            bool missingIsError) {
    const std::string name = file.string();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        // Copied at once, because later calls may overwrite errno.
        const int error = errno;
        if (error == ENOENT && !missingIsError) return std::optional<std::string>();
        if (error == ENOENT) return Failure{name + ": no such file"};
        return Failure{name + ": cannot be opened: " + std::generic_category().message(error)};
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the checks and the read concern the same file
    // even if the path is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0)
        return Failure{name + ": cannot be read: " + std::generic_category().message(errno)};
    if (!S_ISREG(info.st_mode)) return Failure{name + ": " + KindOf(info.st_mode)};
    const auto limitText = [&] { return name + ": larger than the " + SizeText(maxBytes) + " allowed for this file"; };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return Failure{limitText()};

    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A signal interrupted the read before any data came, so it is tried again.
            if (errno == EINTR) continue;
            return Failure{name + ": cannot be read: " + std::generic_category().message(errno)};
        }
        // The file may grow while it is read.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) return Failure{limitText()};
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return std::optional<std::string>(std::move(text));
}

}  // namespace

Result<std::string> FileReader::Read(const std::filesystem::path& file, std::size_t maxBytes) {
    Result<std::optional<std::string>> text = ReadFile(file, maxBytes, true);
    if (!text) return Failure{text.error()};
    // The inner optional is filled here, as ReadFile was told to treat a missing file as an error.
    return std::move(**text);
}

Result<std::optional<std::string>> FileReader::ReadIfPresent(const std::filesystem::path& file, std::size_t maxBytes) {
    return ReadFile(file, maxBytes, false);
}

}  // namespace engine
