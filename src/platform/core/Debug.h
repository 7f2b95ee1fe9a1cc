#pragma once
// The engine's debug log: three levels, fanned out to any number of sinks.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Sinks are not owned; a sink removes itself before it dies.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
};

// Writes each line from `minimum` up to stderr with its level; rich-text markup in it is shown as
// ANSI styles on a terminal and taken out otherwise (ConsoleMarkup).
class ConsoleLogSink final : public LogSink {
public:
    explicit ConsoleLogSink(LogLevel minimum = LogLevel::Info);
    void Write(LogLevel level, std::string_view text) override;

private:
    LogLevel minimum_;
    bool ansi_;
    std::string line_;  // reused
};

// Keeps every line in memory; tests and the scenario runner read it back.
// Registers itself for its lifetime.
class MemoryLogSink final : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    MemoryLogSink();
    ~MemoryLogSink() override;
    MemoryLogSink(const MemoryLogSink&) = delete;
    MemoryLogSink& operator=(const MemoryLogSink&) = delete;

    // Other threads (a background load, the analytics worker) write while the frame thread reads:
    // every read takes the sink's lock and hands out a copy or a count, never the list itself.
    void Write(LogLevel level, std::string_view text) override;
    std::vector<Line> Lines() const;
    std::size_t LineCount() const;
    // Lines equal to `text` from line `first` on.
    int CountSince(std::size_t first, std::string_view text) const;
    int Count(std::string_view text) const { return CountSince(0, text); }
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

}  // namespace engine
