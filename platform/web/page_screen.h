// The screen of a game in a page: the canvas' drawing buffer, and its safe area from the page's
// safe-area insets (CSS `env(safe-area-inset-*)`: what notches, rounded corners and system bars
// cover), given in CSS pixels from each edge of the canvas.
//
// Insets are scaled to buffer pixels (the buffer is usually the CSS size times the device pixel
// ratio), rounded inwards so the safe area never reaches under a cut-out, and clamped so that it
// stays inside the screen. The result is in the engine's frame: origin bottom left, y up.
// Relies on screen.h only.
#pragma once

#include "platform/input/screen.h"

namespace platform {

struct PageInsets {
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
};

ScreenInfo ScreenFromPage(ScreenSize buffer, float cssWidth, float cssHeight,
                          const PageInsets& insets);

} // namespace platform
