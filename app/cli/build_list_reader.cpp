/*
 * Turns the text of a build list into pairs of name and document, checking from the outside in:
 * nesting, syntax, the scenes array, then each entry. The first problem ends the reading, so a
 * caller gets either the complete list in its written order or nothing but the error line.
 */
#include "app/cli/build_list_reader.h"

#include "platform/content/content_path.h"
#include "platform/core/json_nesting.h"

#include <nlohmann/json.hpp>
#include <set>

namespace tuft::cli {

std::optional<std::vector<BuildListDocument>>
ParseBuildList(std::string_view text, const std::string& listName, std::string& error) {
    // Works on the raw text, so one nested too deeply is refused before a document is made of it.
    if (const std::string deep = platform::JsonNestingError(text); !deep.empty()) {
        error = listName + ": not valid JSON: " + deep;
        return std::nullopt;
    }
    // The false turns exceptions off: bad syntax gives a discarded value, which the next test
    // looks for first.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_object() || !list.contains("scenes") ||
        !list["scenes"].is_array()) {
        error = listName + ": expected an object with a \"scenes\" array";
        return std::nullopt;
    }
    if (list["scenes"].empty()) {
        error = listName + ": the \"scenes\" array names no scene";
        return std::nullopt;
    }
    std::vector<BuildListDocument> documents;
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < list["scenes"].size(); ++i) {
        const nlohmann::json& entry = list["scenes"][i];
        // Counted from 0, so trouble in the second entry is reported at "scenes[1]".
        const std::string where = listName + ": scenes[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("document") || !entry["document"].is_string()) {
            error = where + ": expected {\"name\": ..., \"document\": ...}";
            return std::nullopt;
        }
        std::string name = entry["name"].get<std::string>();
        // The set takes a copy, which leaves name free to be moved into the result below.
        if (!names.insert(name).second) {
            // Scenes are loaded by name, so a second one of a name could never be reached.
            error = where + ": a second scene named '" + name + "'";
            return std::nullopt;
        }
        std::string document = entry["document"].get<std::string>();
        platform::ContentPath path;
        // Only the verdict matters here; the entry keeps the path as written, not the parsed one.
        if (std::string why; !platform::ParseContentPath(document, path, why)) {
            error = where + ": document: " + why;
            return std::nullopt;
        }
        documents.push_back({std::move(name), std::move(document)});
    }
    return documents;
}

} // namespace tuft::cli
