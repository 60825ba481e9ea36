/*
 * Walks the query's `&`-separated pairs from the left; the first that starts with `scene=` settles
 * the answer, and a bad value there ends the search with later pairs unread.
 */
#include "app/web/scene_query.h"

namespace tuft::web {

std::optional<int> RequestedScene(std::string_view search, std::size_t sceneCount) {
    if (!search.empty() && search.front() == '?') {
        search.remove_prefix(1);
    }
    while (!search.empty()) {
        // The last pair has no '&': find gives npos, which min cuts to the remaining length.
        const std::size_t end = std::min(search.find('&'), search.size());
        const std::string_view pair = search.substr(0, end);
        search.remove_prefix(end < search.size() ? end + 1 : end);
        constexpr std::string_view kKey = "scene=";
        if (pair.substr(0, kKey.size()) != kKey) {
            continue;
        }
        const std::string_view digits = pair.substr(kKey.size());
        // Six digits keep the index at 999999 or less, so neither the sum nor the int cast
        // overflows.
        if (digits.empty() || digits.size() > 6) {
            return std::nullopt;
        }
        std::size_t index = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            index = index * 10 + static_cast<std::size_t>(c - '0');
        }
        if (index >= sceneCount) {
            return std::nullopt;
        }
        return static_cast<int>(index);
    }
    return std::nullopt;
}

} // namespace tuft::web
