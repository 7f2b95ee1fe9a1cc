#pragma once
// A file the run writes line by line (`--log`, `--events`): each line is flushed as it is written,
// and the first failure is kept, so a full disk is reported when the run ends instead of passing.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace app {

class OutputFile {
public:
    // Check ok() afterwards: false when the file cannot be created.
    OutputFile(std::string path, std::string_view what);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool ok() const { return file_ != nullptr; }
    void WriteLine(std::string_view line);
    // Flushes and closes; fails naming the file and the first write error since it opened.
    engine::Result<> Close();

private:
    void Remember(int error);

    std::string path_;
    std::string what_;
    std::FILE* file_;
    std::string error_;
};

}  // namespace app
