// Log lines of command-line tools.
#include "app/cli/stream_log_sink.h"

namespace tuft::cli {

void StreamLogSink::Write(const platform::LogEntry& entry) {
    m_stream << m_prefix;
    if (entry.level == platform::LogLevel::Warning) {
        m_stream << "warning: ";
    }
    // Flushed at once, like the console sink, so that a line is never lost to a crash.
    m_stream << entry.text << std::endl;
}

} // namespace tuft::cli
