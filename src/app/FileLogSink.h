#pragma once
// Writes each log line to a file as it is logged (`--log FILE`).
#include <cstdio>
#include <string>

#include "platform/core/Debug.h"

namespace app {

class FileLogSink final : public engine::LogSink {
public:
    // Check ok() after construction: false when the file cannot be written.
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    bool ok() const { return file_ != nullptr; }
    void Write(engine::LogLevel level, std::string_view text) override;

private:
    std::FILE* file_;
};

}  // namespace app
