#pragma once
// The engine's debug log: three levels, fanned out to any number of sinks.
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

    void Write(LogLevel level, std::string_view text) override;
    const std::vector<Line>& Lines() const { return lines_; }
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
};

}  // namespace engine
