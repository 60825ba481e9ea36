// The scene a page's address asks for: `?scene=N` (among other parameters, in any place) opens
// build index N instead of the boot scene, as `tuft play --scene N` does. Anything but a whole
// number inside the build list - absent, empty, signed, negative, with other characters, too
// large - asks for nothing, and the page boots as usual. Plain C++, so it is tested natively.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tuft::web {

// `search` is the address's query part, with or without its leading '?'.
std::optional<int> RequestedScene(std::string_view search, std::size_t sceneCount);

} // namespace tuft::web
