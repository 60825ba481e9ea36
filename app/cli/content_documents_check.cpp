/*
 * Runs the input timelines and the item catalogue through their parsers, drops the parsed results
 * and keeps only the error texts. The timelines are listed, sorted and read one by one, and the
 * catalogue comes after them. A file that fails does not stop the ones behind it.
 */
#include "app/cli/content_documents_check.h"

#include "platform/content/content_file.h"
#include "platform/core/json_nesting.h"
#include "platform/input/timeline.h"
#include "tools/item_baker/item_catalogue.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace tuft::cli {

namespace {

constexpr const char* kTimelinesFolder = "timelines";
constexpr const char* kCatalogueFile = "items/catalogue.json";

// The catalogue's problem, if any.
std::optional<std::string> CheckCatalogue(const std::string& text) {
    if (const std::string deep = platform::JsonNestingError(text); !deep.empty()) {
        return "not valid JSON: " + deep;
    }
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return "not valid JSON";
    }
    // The parser reports a bad catalogue by throwing, so its message becomes the problem text.
    try {
        (void)tools::ParseItemCatalogue(document);
    } catch (const std::exception& e) {
        return e.what();
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> CheckContentDocuments(const std::filesystem::path& root,
                                               std::size_t& checked) {
    std::vector<std::string> problems;
    std::vector<std::string> timelines;
    std::error_code ec;
    // A missing timelines folder sets the error code and the loop never starts, so having no
    // timelines is not a problem.
    for (auto it = std::filesystem::directory_iterator(root / kTimelinesFolder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".json") {
            timelines.push_back(std::string(kTimelinesFolder) + "/" +
                                it->path().filename().string());
        }
    }
    // A directory is listed in no fixed order; sorting keeps the problem lines the same from run
    // to run.
    std::sort(timelines.begin(), timelines.end());
    for (const std::string& file : timelines) {
        // Counted before the read, so a file that cannot be read is in the total as well.
        ++checked;
        std::string error;
        const std::optional<std::string> text = platform::ReadContentText(root, file, error);
        if (!text) {
            problems.push_back(file + ": " + error);
            continue;
        }
        try {
            (void)platform::ParseTimeline(*text);
        } catch (const platform::TimelineError& e) {
            problems.push_back(file + ": " + e.what());
        }
    }
    // Without an items folder there is nothing to check, but a folder that lacks its catalogue is
    // a problem.
    if (std::filesystem::is_directory(root / "items", ec)) {
        ++checked;
        std::string error;
        const std::optional<std::string> text =
            platform::ReadContentText(root, kCatalogueFile, error);
        if (!text) {
            problems.push_back(std::string(kCatalogueFile) + ": " + error);
        } else if (const std::optional<std::string> bad = CheckCatalogue(*text)) {
            problems.push_back(std::string(kCatalogueFile) + ": " + *bad);
        }
    }
    return problems;
}

} // namespace tuft::cli
