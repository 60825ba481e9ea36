// Where recorded SDK lines go. A recorder writes every line to each of its sinks: natively a file
// in the data folder, in tests memory, in the browser memory and the page's console.
//
// A sink that cannot write says so once in the engine log and keeps the recorder going: the
// recorder's own in-memory list still holds every call. Relies on the engine log.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class EventSink {
public:
    virtual ~EventSink() = default;
    // One complete line, without its line break.
    virtual void WriteLine(std::string_view line) = 0;
};

class MemoryEventSink final : public EventSink {
public:
    void WriteLine(std::string_view line) override { m_lines.emplace_back(line); }
    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

// Appends lines to a file, flushing each one, so that a killed game loses none it recorded.
class FileEventSink final : public EventSink {
public:
    explicit FileEventSink(std::filesystem::path path);
    ~FileEventSink() override;
    FileEventSink(const FileEventSink&) = delete;
    FileEventSink& operator=(const FileEventSink&) = delete;

    void WriteLine(std::string_view line) override;
    const std::filesystem::path& Path() const { return m_path; }

private:
    void Fail(const std::string& what);

    std::filesystem::path m_path;
    std::FILE* m_file = nullptr;
    bool m_failed = false;
};

// Writes each line to a stream (standard output unless told otherwise), flushed.
class ConsoleEventSink final : public EventSink {
public:
    explicit ConsoleEventSink(std::FILE* stream = stdout) : m_stream(stream) {}
    void WriteLine(std::string_view line) override;

private:
    std::FILE* m_stream;
};

} // namespace platform
