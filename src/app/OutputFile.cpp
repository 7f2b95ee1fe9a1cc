#include "app/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace app {

namespace {

// Private to the user like every file of the data folder: a log or event record says what the player did.
// A file that exists keeps its mode (a terminal, or a file the user made).
std::FILE* OpenPrivate(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "w");
    if (!file) ::close(fd);
    return file;
}

}  // namespace

OutputFile::OutputFile(std::string path, std::string_view what)
    : path_(std::move(path)), what_(what), file_(OpenPrivate(path_)) {}

OutputFile::~OutputFile() {
    if (file_) std::fclose(file_);
}

void OutputFile::Remember(int error) {
    if (error_.empty()) error_ = path_ + ": cannot write the " + what_ + ": " + std::strerror(error);
}

void OutputFile::WriteLine(std::string_view line) {
    if (!file_) return;
    if (std::fprintf(file_, "%.*s\n", static_cast<int>(line.size()), line.data()) < 0 || std::fflush(file_) != 0)
        Remember(errno);
}

engine::Result<> OutputFile::Close() {
    if (file_) {
        // The handle is emptied as it is closed, so neither a second Close nor the destructor
        // closes it again.
        if (std::fclose(std::exchange(file_, nullptr)) != 0) Remember(errno);
    }
    if (!error_.empty()) return engine::Failure{error_};
    return {};
}

}  // namespace app
