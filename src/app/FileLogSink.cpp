#include "app/FileLogSink.h"

namespace app {

FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {
    if (file_) engine::Debug::AddSink(this);
}

FileLogSink::~FileLogSink() {
    if (!file_) return;
    engine::Debug::RemoveSink(this);
    std::fclose(file_);
}

void FileLogSink::Write(engine::LogLevel level, std::string_view text) {
    auto name = engine::LogLevelName(level);
    std::fprintf(file_, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(), static_cast<int>(text.size()),
                 text.data());
    std::fflush(file_);
}

}  // namespace app
