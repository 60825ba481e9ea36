// The engine key of a browser keyboard event's `code` ("KeyX", "Digit7", "ArrowLeft"...), for the
// keys the engine knows; none for every other key. The code names the physical key whatever the
// keyboard layout or modifiers, as GLFW's key codes do on the desktop. Relies on keys.h.
#pragma once

#include "platform/input/keys.h"

#include <optional>
#include <string_view>

namespace platform {

std::optional<Key> KeyFromDomCode(std::string_view code);

} // namespace platform
