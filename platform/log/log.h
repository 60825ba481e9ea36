// The engine log: information, warning and error lines with their texts kept exactly as given.
//
// A `Logger` fans each line out to its sinks (the console, an in-memory capture for tests) and
// counts lines per level, which is how `tuft run --fail-on-error` knows an error was logged.
// Game code writes through the static `Log` facade, which reaches the current logger: the one the
// current engine installed, or a process-wide console logger when no engine exists.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// Writes "[info] text", "[warning] text" or "[error] text" lines, one per entry, flushed at once
// so that a log read alongside a crash or a kill is complete.
// Information to one stream (standard output), warnings and errors to another (standard error),
// so that a tool's problems reach whoever watches its error stream, in full.
class ConsoleSink final : public LogSink {
public:
    explicit ConsoleSink(std::FILE* info = stdout, std::FILE* problems = stderr)
        : m_info(info), m_problems(problems) {}
    void Write(const LogEntry& entry) override;

private:
    std::FILE* m_info;
    std::FILE* m_problems;
};

// Keeps every entry in memory; tests read it back.
class LogCapture final : public LogSink {
public:
    void Write(const LogEntry& entry) override { m_entries.push_back(entry); }

    const std::vector<LogEntry>& Entries() const { return m_entries; }
    std::size_t Count(LogLevel level) const;
    // How many entries of any level hold exactly this text.
    std::size_t CountText(std::string_view text) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { m_entries.clear(); }

private:
    std::vector<LogEntry> m_entries;
};

class Logger {
public:
    // A sink is borrowed: it must outlive the logger or be removed first.
    void AddSink(LogSink* sink);
    void RemoveSink(LogSink* sink);

    void Write(LogLevel level, std::string_view text);
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    std::size_t Count(LogLevel level) const { return m_counts[static_cast<std::size_t>(level)]; }

private:
    std::vector<LogSink*> m_sinks;
    std::array<std::size_t, 3> m_counts{};
};

// The static facade the scripts log through.
class Log {
public:
    static void Info(std::string_view text) { Current().Info(text); }
    static void Warning(std::string_view text) { Current().Warning(text); }
    static void Error(std::string_view text) { Current().Error(text); }

    static Logger& Current();
    // Installs `logger` as current (none restores the process console logger); returns the
    // previous one so that the installer can put it back.
    static Logger* SetCurrent(Logger* logger);
};

// Installs a logger as current for the lifetime of the scope.
class ScopedCurrentLogger {
public:
    explicit ScopedCurrentLogger(Logger& logger) : m_previous(Log::SetCurrent(&logger)) {}
    ~ScopedCurrentLogger() { Log::SetCurrent(m_previous); }
    ScopedCurrentLogger(const ScopedCurrentLogger&) = delete;
    ScopedCurrentLogger& operator=(const ScopedCurrentLogger&) = delete;

private:
    Logger* m_previous;
};

} // namespace platform
