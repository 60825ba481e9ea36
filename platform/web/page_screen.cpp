// The screen and safe area of a page's canvas; see page_screen.h.
#include "platform/web/page_screen.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// An inset in buffer pixels, rounded up (inwards), within [0, extent].
int InsetPixels(float cssInset, float scale, int extent) {
    const float pixels = std::ceil(std::max(cssInset, 0.0f) * scale - 1e-3f);
    return std::clamp(static_cast<int>(pixels), 0, extent);
}

} // namespace

ScreenInfo ScreenFromPage(ScreenSize buffer, float cssWidth, float cssHeight,
                          const PageInsets& insets) {
    if (buffer.width <= 0 || buffer.height <= 0 || cssWidth <= 0.0f || cssHeight <= 0.0f) {
        return ScreenInfo::Whole(buffer);
    }
    const float sx = static_cast<float>(buffer.width) / cssWidth;
    const float sy = static_cast<float>(buffer.height) / cssHeight;
    const int left = InsetPixels(insets.left, sx, buffer.width);
    const int right = InsetPixels(insets.right, sx, buffer.width - left);
    const int bottom = InsetPixels(insets.bottom, sy, buffer.height);
    const int top = InsetPixels(insets.top, sy, buffer.height - bottom);
    return ScreenInfo{buffer,
                      {left, bottom, buffer.width - left - right, buffer.height - bottom - top}};
}

} // namespace platform
