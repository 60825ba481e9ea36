// Whether the window tests must find a window: scripts/with-display.sh says so when it started a
// virtual display for them, so that there a window that fails to open fails the test instead of
// skipping it, and a green run means the pictures were really drawn.
#pragma once

#include <cstdlib>
#include <string_view>

namespace platform::render::testing_support {

inline bool WindowExpected() {
    const char* value = std::getenv("TUFT_EXPECT_WINDOW");
    return value != nullptr && std::string_view(value) == "1";
}

} // namespace platform::render::testing_support
