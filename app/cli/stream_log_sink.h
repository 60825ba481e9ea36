// A log sink for command-line tools: each line goes to a stream (standard error) as
// "<prefix><text>", warnings marked, so that log lines never mix with a command's output.
#pragma once

#include "platform/log/log.h"

#include <ostream>
#include <string>

namespace tuft::cli {

class StreamLogSink final : public platform::LogSink {
public:
    StreamLogSink(std::ostream& stream, std::string prefix)
        : m_stream(stream), m_prefix(std::move(prefix)) {}
    void Write(const platform::LogEntry& entry) override;

private:
    std::ostream& m_stream;
    std::string m_prefix;
};

} // namespace tuft::cli
