// Splitting and checking content paths.
#include "platform/content/content_path.h"

#include <cctype>
#include <vector>

namespace platform {

// Turns content path text into checked pieces by plain string work, without touching the disk. A
// full path is split at its first '#' and held to a strict form, while a path written inside
// another file is joined to that file's folder and may use "." and "..", which are folded away.
// The remaining functions take a file path without its selector and cut out its first folder, its
// extension or its bare name. The two that can fail return false with a reason in the error string
// and leave the output as it was.
bool ParseContentPath(std::string_view text, ContentPath& out, std::string& error) {
    const std::size_t hash = text.find('#');
    const std::string_view file = text.substr(0, hash);
    const std::string_view selector =
        hash == std::string_view::npos ? std::string_view() : text.substr(hash + 1);
    if (file.empty()) {
        error = "'" + std::string(text) + "' names no file";
        return false;
    }
    if (hash != std::string_view::npos && selector.empty()) {
        error = "'" + std::string(text) + "': nothing after '#'";
        return false;
    }
    if (file.front() == '/' || file.find('\\') != std::string_view::npos ||
        file.find(':') != std::string_view::npos) {
        error = "'" + std::string(text) + "' is not a path inside the content folder";
        return false;
    }
    // Runs while start <= size, not <, so a trailing slash still yields a last, empty part: "a/"
    // gives "a", then "" at start 2, and is refused.
    std::size_t start = 0;
    while (start <= file.size()) {
        const std::size_t slash = file.find('/', start);
        const std::string_view part = file.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") {
            error = "'" + std::string(text) + "' is not a path inside the content folder";
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    out.file = std::string(file);
    out.selector = std::string(selector);
    return true;
}

bool ResolveRelativePath(std::string_view from, std::string_view relative, std::string& out,
                         std::string& error) {
    if (relative.empty() || relative.front() == '/' ||
        relative.find('\\') != std::string_view::npos ||
        relative.find(':') != std::string_view::npos) {
        error = "'" + std::string(relative) + "' is not a path inside the content folder";
        return false;
    }
    // These views point into `from` and `relative`, so `out` must not be the string behind either;
    // it is cleared before they are joined.
    std::vector<std::string_view> parts;
    const std::size_t lastSlash = from.rfind('/');
    std::string_view rest =
        lastSlash == std::string_view::npos ? std::string_view() : from.substr(0, lastSlash);
    auto split = [&](std::string_view text) {
        while (!text.empty()) {
            const std::size_t slash = text.find('/');
            const std::string_view part = text.substr(0, slash);
            text = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
            if (part.empty() || part == ".") {
                continue;
            }
            if (part == "..") {
                // A ".." with no folder left to drop would climb above the root. From
                // "models/a/b.gltf", "../t/c.png" drops "a" and gives "models/t/c.png"; a
                // third-level "../../../c.png" fails here.
                if (parts.empty()) {
                    return false;
                }
                parts.pop_back();
            } else {
                parts.push_back(part);
            }
        }
        return true;
    };
    // The folder is split first so that ".." in `relative` can remove its parts. An empty result,
    // as from "." beside a top-level file, names nothing and is refused too.
    if (!split(rest) || !split(relative) || parts.empty()) {
        error = "'" + std::string(relative) + "' leaves the content folder";
        return false;
    }
    out.clear();
    for (const std::string_view part : parts) {
        out.append(out.empty() ? "" : "/").append(part);
    }
    return true;
}

// Empty for a file directly in the content folder. The result is a view into the argument and
// lives no longer than its text.
std::string_view TopFolderOf(std::string_view file) {
    const std::size_t slash = file.find('/');
    return slash == std::string_view::npos ? std::string_view() : file.substr(0, slash);
}

std::string ExtensionOf(std::string_view file) {
    const std::size_t slash = file.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // A leading dot belongs to the name, so ".png" has no extension.
    if (dot == std::string_view::npos || dot == 0) {
        return {};
    }
    std::string extension(name.substr(dot + 1));
    for (char& c : extension) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension;
}

// Drops just the last extension: "sprites/a.png.json" gives "a.png". Case is kept, unlike in
// ExtensionOf.
std::string StemOf(std::string_view file) {
    const std::size_t slash = file.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

} // namespace platform
