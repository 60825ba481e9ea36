#include "platform/content/content_check.h"

#include "platform/content/content_path.h"

#include <algorithm>
#include <system_error>

namespace platform {
namespace {

constexpr std::string_view kSettingsSuffix = ".png.json";

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Captures the error lines logged while it lives.
class ErrorLines {
public:
    explicit ErrorLines(Logger& logger) : m_logger(logger) { m_logger.AddSink(&m_capture); }
    ~ErrorLines() { m_logger.RemoveSink(&m_capture); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const LogEntry& entry : m_capture.Entries()) {
            if (entry.level == LogLevel::Error) {
                lines.push_back(entry.text);
            }
        }
        return lines;
    }

private:
    Logger& m_logger;
    LogCapture m_capture;
};

} // namespace

ContentChecker::ContentChecker(Engine& engine, std::filesystem::path root)
    : m_engine(engine), m_root(std::move(root)) {
    ContentLibrary::Of(m_engine).SetRoot(m_root);
}

void ContentChecker::CheckScene(const SceneEntry& entry, int buildIndex, const SceneCheck& check) {
    ++m_checked;
    Scene scene(m_engine, entry.name, buildIndex);
    ErrorLines errors(m_engine.GetLogger());
    bool built = false;
    try {
        built = entry.build(m_engine, scene);
    } catch (const std::exception& e) {
        AddProblem("scene '" + entry.name + "': " + e.what());
        return;
    }
    const std::vector<std::string> lines = errors.Lines();
    for (const std::string& line : lines) {
        AddProblem(line);
    }
    if (!built) {
        if (lines.empty()) {
            AddProblem("scene '" + entry.name + "': it could not be built");
        }
        return;
    }
    if (check) {
        try {
            for (std::string& line : check(scene)) {
                AddProblem(std::move(line));
            }
        } catch (const std::exception& e) {
            AddProblem("scene '" + entry.name + "': " + e.what());
        }
    }
}

void ContentChecker::CheckAssetFolders() {
    std::vector<std::string> files;
    for (const std::string_view folder : kAssetFolders) {
        const std::filesystem::path base = m_root / folder;
        std::error_code ec;
        if (!std::filesystem::is_directory(base, ec)) {
            continue;
        }
        for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (!name.empty() && name.front() == '.') {
                if (it->is_directory(ec)) {
                    it.disable_recursion_pending();
                }
                continue; // hidden files and folders belong to tools, not to the content
            }
            if (it->is_regular_file(ec)) {
                files.push_back(std::filesystem::relative(it->path(), m_root).generic_string());
            }
        }
        if (ec) {
            AddProblem(std::string(folder) + ": cannot list the folder: " + ec.message());
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        CheckFile(file);
    }
}

void ContentChecker::CheckFile(const std::string& file) {
    // Sprite settings are read with their image; on their own they only need that image.
    if (EndsWith(file, kSettingsSuffix)) {
        const std::string image = file.substr(0, file.size() - std::string_view(".json").size());
        std::error_code ec;
        if (!std::filesystem::is_regular_file(m_root / image, ec)) {
            ++m_checked;
            AddProblem(file + ": sprite settings without their image " + image);
        }
        return;
    }
    // Buffers are read, and checked, with the glTF files that name them.
    if (ExtensionOf(file) == "bin") {
        return;
    }
    ++m_checked;
    if (const ReadResult loaded = ContentLibrary::Of(m_engine).LoadFile(file); !loaded) {
        AddProblem(loaded.error);
    }
}

} // namespace platform
