// Comparing two captures of the same view, for the window tests: how far apart two pixels are,
// whether a small patch around a pixel changed on the whole, and what share of a rectangle did.
#pragma once

#include "platform/media/sprite.h"
#include "platform/render/frame_capture.h"

#include <cstdlib>

namespace platform::render::testing_support {

// The colour distance of two pixels: the sum of their r, g and b differences.
inline int Distance(Rgba8 a, Rgba8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Whether the mean Distance over the square of `radius` pixels around (x, y), clipped to the
// captures, is above `threshold`. A patch, not a pixel: shading moves single pixels that look the
// same to a player.
inline bool PatchChanged(const FrameCapture& a, const FrameCapture& b, int x, int y, int radius,
                         int threshold) {
    int sum = 0;
    int count = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            if (px >= 0 && py >= 0 && px < a.width && py < a.height) {
                sum += Distance(a.At(px, py), b.At(px, py));
                ++count;
            }
        }
    }
    return count > 0 && sum > threshold * count;
}

// The share of pixels inside `rect`, clipped to the captures, whose Distance is above 30.
inline double ChangedShare(const FrameCapture& a, const FrameCapture& b, const Rect& rect) {
    int changed = 0;
    int count = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
            if (x >= 0 && y >= 0 && x < a.width && y < a.height) {
                changed += Distance(a.At(x, y), b.At(x, y)) > 30 ? 1 : 0;
                ++count;
            }
        }
    }
    return count > 0 ? static_cast<double>(changed) / count : 0.0;
}

} // namespace platform::render::testing_support
