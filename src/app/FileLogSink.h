#pragma once
// Writes each log line to a file as it is logged (`--log FILE`).
#include <string>

#include "app/OutputFile.h"
#include "platform/core/Debug.h"
#include "platform/core/Result.h"

namespace app {

class FileLogSink final : public engine::LogSink {
public:
    // Check ok() after construction: false when the file cannot be written.
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    bool ok() const { return file_.ok(); }
    void Write(engine::LogLevel level, std::string_view text) override;
    // Stops logging to the file and closes it; fails naming the first write that failed.
    engine::Result<> Close();

private:
    OutputFile file_;
    bool listening_ = false;
};

}  // namespace app
