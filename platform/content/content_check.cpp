/*
 * Gathers problem lines from building scenes and loading asset files, and condenses them into a
 * report on request. CheckScene and CheckAssetFolders append raw lines to m_problems and count
 * their work in m_checked. Problems() then matches those lines against the content library's
 * record of failed files, so it is best called after the checks, though it changes nothing and can
 * be called at any point.
 */
#include "platform/content/content_check.h"

#include "platform/content/content_path.h"

#include <algorithm>
#include <map>
#include <system_error>

namespace platform {
namespace {

constexpr std::string_view kSettingsSuffix = ".png.json";

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// the suffix.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Captures the error lines logged while it lives.
class ErrorLines {
public:
    // The logger is handed the address of a member, so the object must not be copied and the
    // logger must outlive it.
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
    // Uses m_root, since the parameter has been moved from by now.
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
    // Logged errors count even when the build succeeds: a scene can be built and still have
    // problems.
    const std::vector<std::string> lines = errors.Lines();
    for (const std::string& line : lines) {
        AddProblem(line);
    }
    if (!built) {
        // The logged lines already give the reason; the general line is added only when there are
        // none, so that a failed build always leaves a problem.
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

// Suppose sprites/a.png failed with "sprites/a.png: bad" and a problem reads "templates/t.json:
// Root: sprite: sprites/a.png: bad". The sprite is the cause and the template its user, so the
// report has "sprites/a.png: bad (used by templates/t.json)". Lines without a known cause pass
// through unchanged.
std::vector<std::string> ContentChecker::Problems() const {
    const auto& failures = ContentLibrary::Of(m_engine).Failures();
    // The broken file a line is about: the one whose error the line ends with, the innermost
    // when several do (a template failing for its broken sprite names the sprite).
    const auto causeOf = [&failures](const std::string& line) -> const std::string* {
        const std::string* cause = nullptr;
        for (const auto& [file, error] : failures) {
            const bool ends = line.size() >= error.size() &&
                              line.compare(line.size() - error.size(), error.size(), error) == 0 &&
                              (line.size() == error.size() ||
                               line.compare(line.size() - error.size() - 2, 2, ": ") == 0);
            if (ends && (cause == nullptr || error.size() < failures.at(*cause).size())) {
                cause = &file;
            }
        }
        return cause;
    };
    std::vector<std::string> lines;
    // Holds indexes rather than pointers, because `lines` may reallocate as it grows.
    std::map<std::string, std::size_t, std::less<>> lineOf;
    std::map<std::string, std::vector<std::string>, std::less<>> users;
    for (const std::string& line : m_problems) {
        const std::string* cause = causeOf(line);
        if (cause == nullptr) {
            lines.push_back(line);
            continue;
        }
        // The index is taken before the push, so it is that of the line about to be added. Later
        // problems with the same cause add no line, only users.
        if (lineOf.emplace(*cause, lines.size()).second) {
            lines.push_back(failures.at(*cause));
        }
        // The user is the text before the first ": ", or the whole line if there is none. A file's
        // own line does not make it its own user, and one that hits the same cause at several
        // nodes is named once.
        const std::string user = line.substr(0, line.find(": "));
        std::vector<std::string>& named = users[*cause];
        if (user != *cause && std::find(named.begin(), named.end(), user) == named.end()) {
            named.push_back(user);
        }
    }
    // Users are appended last because the full list is known only after every problem has been
    // seen.
    for (const auto& [file, named] : users) {
        if (named.empty()) {
            continue;
        }
        std::string& line = lines[lineOf.at(file)];
        line += " (used by ";
        for (std::size_t i = 0; i < named.size(); ++i) {
            line += (i == 0 ? "" : ", ") + named[i];
        }
        line += ")";
    }
    return lines;
}

void ContentChecker::CheckAssetFolders() {
    std::vector<std::string> files;
    for (const std::string_view folder : kAssetFolders) {
        const std::filesystem::path base = m_root / folder;
        std::error_code ec;
        if (!std::filesystem::is_directory(base, ec)) {
            continue;
        }
        // The error_code overloads do not throw: a failure ends this folder's listing and becomes
        // one problem, while the files already found and the other folders are still checked.
        for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (!name.empty() && name.front() == '.') {
                if (it->is_directory(ec)) {
                    // Must come before the loop's increment, which would otherwise descend into
                    // the hidden folder.
                    it.disable_recursion_pending();
                }
                continue; // hidden files and folders belong to tools, not to the content
            }
            // Links, pipes and devices too: reading refuses them, and that is a problem to show.
            if (!it->is_directory(ec) || it->is_symlink(ec)) {
                files.push_back(it->path().lexically_relative(m_root).generic_string());
            }
        }
        if (ec) {
            AddProblem(std::string(folder) + ": cannot list the folder: " + ec.message());
        }
    }
    // Directory iteration has no specified order; sorting across all folders makes the report
    // repeatable.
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
            // Only orphaned settings are counted here; with the image present, the image counts
            // for both.
            ++m_checked;
            AddProblem(file + ": sprite settings without their image " + image);
        }
        return;
    }
    // Buffers are read, and checked, with the glTF files that name them.
    if (ExtensionOf(file) == "bin") {
        return;
    }
    // Counted before loading, so files that fail are included in the total.
    ++m_checked;
    if (const ReadResult loaded = ContentLibrary::Of(m_engine).LoadFile(file); !loaded) {
        AddProblem(loaded.error);
    }
}

} // namespace platform
