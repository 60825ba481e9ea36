// Which scene the page opens: "?scene=N" reaches the game as the text N, which must name a build
// index; no text means the boot scene. Plain C++, so it is built and tested natively too.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tuft::web {

// The build index `text` names among `count` scenes (0 for no text), or nullopt with `error`
// saying why not: anything but a decimal index within the build list.
std::optional<int> SceneFromPage(std::string_view text, std::size_t count, std::string& error);

} // namespace tuft::web
