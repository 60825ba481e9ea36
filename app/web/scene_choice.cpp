/*
 * Turns the page's scene text into a build index, writing `error` only when it refuses.
 */
#include "app/web/scene_choice.h"

#include <charconv>

namespace tuft::web {

std::optional<int> SceneFromPage(std::string_view text, std::size_t count, std::string& error) {
    // Decided before `count` is looked at, so no text gives 0 even for an empty list.
    if (text.empty()) {
        return 0;
    }
    int index = -1;
    const char* const end = text.data() + text.size();
    const auto [stop, status] = std::from_chars(text.data(), end, index);
    // from_chars stops quietly at "3x" with 3 read, so `stop` must reach the end.
    if (status != std::errc() || stop != end || index < 0 ||
        static_cast<std::size_t>(index) >= count) {
        error = "scene \"" + std::string(text) + "\" is not in the build list (" +
                (count == 0 ? std::string("it is empty") : "0 to " + std::to_string(count - 1)) +
                ")";
        return std::nullopt;
    }
    return index;
}

} // namespace tuft::web
