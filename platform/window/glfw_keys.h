// The engine key of a GLFW key code, for the keys the engine knows (letters, digits, space,
// arrows, escape, return, tab); none for every other key. Relies on keys.h.
#pragma once

#include "platform/input/keys.h"

#include <optional>

namespace platform {

std::optional<Key> KeyFromGlfw(int glfwKey);

} // namespace platform
