/*
 * Hands each logged line to the registered sinks, one writer at a time. Sinks() owns the single
 * process-wide list and its mutex, which Write, AddSink and RemoveSink share. The console sink
 * filters by level and renders markup, while the memory sink stores lines under a second lock of
 * its own, so its readers never touch the list's lock.
 */
#include "platform/core/Debug.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "platform/core/ConsoleMarkup.h"

namespace engine {
namespace {

struct SinkList {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
};

SinkList& Sinks() {
    static SinkList list;
    return list;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Debug::Log(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Debug::Write(LogLevel level, std::string_view text) {
    auto& list = Sinks();
    // Held for the whole fan-out, so once RemoveSink returns the sink is no longer being called.
    // The mutex is not recursive: a sink's Write must not log or change the list.
    std::lock_guard lock(list.mutex);
    for (LogSink* sink : list.sinks) sink->Write(level, text);
}

void Debug::AddSink(LogSink* sink) {
    auto& list = Sinks();
    std::lock_guard lock(list.mutex);
    list.sinks.push_back(sink);
}

void Debug::RemoveSink(LogSink* sink) {
    auto& list = Sinks();
    std::lock_guard lock(list.mutex);
    std::erase(list.sinks, sink);
}

ConsoleLogSink::ConsoleLogSink(LogLevel minimum) : minimum_(minimum), ansi_(::isatty(STDERR_FILENO) == 1) {}

void ConsoleLogSink::Write(LogLevel level, std::string_view text) {
    if (level < minimum_) return;
    line_.clear();
    ConsoleMarkup::Render(text, ansi_, line_);
    // A string_view need not end in a NUL, so the level name is printed with an explicit length.
    std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(LogLevelName(level).size()), LogLevelName(level).data(),
                 line_.c_str());
}

MemoryLogSink::MemoryLogSink() {
    Debug::AddSink(this);
}
MemoryLogSink::~MemoryLogSink() {
    Debug::RemoveSink(this);
}

void MemoryLogSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<MemoryLogSink::Line> MemoryLogSink::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::size_t MemoryLogSink::LineCount() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

int MemoryLogSink::CountSince(std::size_t first, std::string_view text) const {
    std::lock_guard lock(mutex_);
    // Guards the iterator arithmetic below: with 3 lines stored, `first` 3 or more counts nothing,
    // as can happen when Clear follows a remembered LineCount.
    if (first >= lines_.size()) return 0;
    return static_cast<int>(std::count_if(lines_.begin() + static_cast<std::ptrdiff_t>(first), lines_.end(),
                                          [&](const Line& l) { return l.text == text; }));
}

void MemoryLogSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
