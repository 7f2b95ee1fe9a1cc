/*
 * Copies log lines to a file, registered as a log sink only if the file opened and only until
 * Close or destruction.
 */
#include "app/FileLogSink.h"

namespace app {

FileLogSink::FileLogSink(const std::string& path) : file_(path, "log") {
    if (!file_.ok()) return;
    engine::Debug::AddSink(this);
    listening_ = true;
}

FileLogSink::~FileLogSink() {
    if (listening_) engine::Debug::RemoveSink(this);
}

void FileLogSink::Write(engine::LogLevel level, std::string_view text) {
    // Appended: GCC 12 misreads "…" + std::string as an overlapping copy (-Wrestrict).
    file_.WriteLine(std::string("[").append(engine::LogLevelName(level)).append("] ").append(text));
}

engine::Result<> FileLogSink::Close() {
    if (listening_) engine::Debug::RemoveSink(this);
    // Keeps the destructor, or a second Close, from removing the sink again.
    listening_ = false;
    return file_.Close();
}

}  // namespace app
