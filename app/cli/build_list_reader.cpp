/*
 * Parses the list without exceptions and checks each entry's shape before copying it out. The
 * first bad entry rejects the whole list, as leaving it out would shift the build index of those
 * after it.
 */
#include "app/cli/build_list_reader.h"

#include <nlohmann/json.hpp>

namespace tuft::cli {

std::optional<std::vector<BuildListDocument>>
ParseBuildList(std::string_view text, const std::string& listName, std::string& error) {
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    // The order matters: the const lookup of "scenes" is only valid once the key is known to
    // exist.
    if (list.is_discarded() || !list.is_object() || !list.contains("scenes") ||
        !list["scenes"].is_array()) {
        error = listName + ": expected an object with a \"scenes\" array";
        return std::nullopt;
    }
    std::vector<BuildListDocument> documents;
    for (std::size_t i = 0; i < list["scenes"].size(); ++i) {
        const nlohmann::json& entry = list["scenes"][i];
        // A second entry without a document is reported under "scenes[1]".
        const std::string where = listName + ": scenes[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("document") || !entry["document"].is_string()) {
            error = where + ": expected {\"name\": ..., \"document\": ...}";
            return std::nullopt;
        }
        documents.push_back(
            {entry["name"].get<std::string>(), entry["document"].get<std::string>()});
    }
    return documents;
}

} // namespace tuft::cli
