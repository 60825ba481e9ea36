/*
 * Counts each log line by level, then hands it as one LogEntry to the sinks in the order they were
 * added. Log::Current decides which Logger receives the line: the one held in g_current, or a
 * process-wide one that prints to the console and is built on first use.
 */
#include "platform/log/log.h"

#include <algorithm>

namespace platform {

std::string_view ToString(LogLevel level) {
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

void ConsoleSink::Write(const LogEntry& entry) {
    const std::string_view level = ToString(entry.level);
    std::FILE* stream = entry.level == LogLevel::Info ? m_info : m_problems;
    std::fprintf(stream, "[%.*s] %.*s\n", static_cast<int>(level.size()), level.data(),
                 static_cast<int>(entry.text.size()), entry.text.data());
    std::fflush(stream);
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(std::count_if(
        m_entries.begin(), m_entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

std::size_t LogCapture::CountText(std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(
        m_entries.begin(), m_entries.end(), [&](const LogEntry& e) { return e.text == text; }));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const LogEntry& e) {
        return e.text.find(fragment) != std::string::npos;
    });
}

// Null and an already added sink are ignored, so a sink added twice still gets each entry once and
// a single RemoveSink detaches it.
void Logger::AddSink(LogSink* sink) {
    if (sink != nullptr && std::find(m_sinks.begin(), m_sinks.end(), sink) == m_sinks.end()) {
        m_sinks.push_back(sink);
    }
}

void Logger::RemoveSink(LogSink* sink) {
    m_sinks.erase(std::remove(m_sinks.begin(), m_sinks.end(), sink), m_sinks.end());
}

void Logger::Write(LogLevel level, std::string_view text) {
    // The level is used as an index, so LogLevel values must stay within the three counters. Lines
    // are counted even when there are no sinks.
    ++m_counts[static_cast<std::size_t>(level)];
    const LogEntry entry{level, std::string(text)};
    for (LogSink* sink : m_sinks) {
        sink->Write(entry);
    }
}

namespace {

Logger& ProcessLogger() {
    // The logger stores only a pointer to this sink, so the sink must be static as well.
    static ConsoleSink console;
    static Logger logger = [] {
        Logger l;
        l.AddSink(&console);
        return l;
    }();
    return logger;
}

Logger* g_current = nullptr;

} // namespace

Logger& Log::Current() {
    return g_current != nullptr ? *g_current : ProcessLogger();
}

Logger* Log::SetCurrent(Logger* logger) {
    Logger* previous = g_current;
    g_current = logger;
    return previous;
}

} // namespace platform
