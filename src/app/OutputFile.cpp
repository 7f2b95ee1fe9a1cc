/*
 * Writes text lines through a C file handle, where null means not open: writes are then skipped,
 * and the first write error waits as text until Close returns it.
 */
#include "app/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace app {

OutputFile::OutputFile(std::string path, std::string_view what)
    : path_(std::move(path)), what_(what), file_(std::fopen(path_.c_str(), "w")) {}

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
