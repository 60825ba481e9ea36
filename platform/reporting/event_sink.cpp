// The file and console sinks of recorded SDK lines.
#include "platform/reporting/event_sink.h"

#include "platform/log/log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

FileEventSink::FileEventSink(std::filesystem::path path) : m_path(std::move(path)) {
    // Never through a link: a link put in the data folder in its place would have the game append
    // to whatever file it points at.
    const int fd =
        ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        Fail(errno == ELOOP ? std::string("is a link and is never followed")
                            : std::string("cannot be opened: ") + std::strerror(errno));
        return;
    }
    m_file = ::fdopen(fd, "ab");
    if (m_file == nullptr) {
        ::close(fd);
        Fail(std::string("cannot be opened: ") + std::strerror(errno));
    }
}

FileEventSink::~FileEventSink() {
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

void FileEventSink::Fail(const std::string& what) {
    if (!m_failed) {
        m_failed = true;
        Log::Error("SDK event file " + m_path.string() + " " + what +
                   "; further SDK calls are kept in memory only");
    }
}

void FileEventSink::WriteLine(std::string_view line) {
    if (m_file == nullptr || m_failed) {
        return;
    }
    const bool written = std::fwrite(line.data(), 1, line.size(), m_file) == line.size() &&
                         std::fputc('\n', m_file) != EOF && std::fflush(m_file) == 0;
    if (!written) {
        Fail(std::string("cannot be written: ") + std::strerror(errno));
    }
}

void ConsoleEventSink::WriteLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), m_stream);
    std::fputc('\n', m_stream);
    std::fflush(m_stream);
}

} // namespace platform
