// Mapping GLFW key codes; see glfw_keys.h.
#include "platform/window/glfw_keys.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace platform {

// Letters and digits are mapped by their offset, so Key must keep A to Z and Digit0 to Digit9
// contiguous and in order: GLFW_KEY_C lies 2 past GLFW_KEY_A and becomes Key::A + 2. The other
// keys are matched singly, and both Enter keys give Key::Return.
std::optional<Key> KeyFromGlfw(int glfwKey) {
    if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (glfwKey - GLFW_KEY_A));
    }
    if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (glfwKey - GLFW_KEY_0));
    }
    switch (glfwKey) {
    case GLFW_KEY_SPACE:
        return Key::Space;
    case GLFW_KEY_LEFT:
        return Key::Left;
    case GLFW_KEY_RIGHT:
        return Key::Right;
    case GLFW_KEY_UP:
        return Key::Up;
    case GLFW_KEY_DOWN:
        return Key::Down;
    case GLFW_KEY_ESCAPE:
        return Key::Escape;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
        return Key::Return;
    case GLFW_KEY_TAB:
        return Key::Tab;
    default:
        return std::nullopt;
    }
}

} // namespace platform
