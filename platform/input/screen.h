// What the game knows about the screen: its size in pixels, the safe area and the orientation.
//
// Pixels count from the bottom-left corner with y going up, the same frame as pointer positions.
// The headless default is a 1080 x 1920 portrait phone with nothing cut out. Relies on nothing but
// the standard library.
#pragma once

namespace platform {

struct ScreenSize {
    int width = 1080;
    int height = 1920;

    bool operator==(const ScreenSize&) const = default;
};

// A rectangle in screen pixels; (x, y) is its bottom-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

enum class Orientation { Portrait, Landscape };

// Portrait when the screen is at least as tall as it is wide, so a square screen is portrait.
inline Orientation OrientationOf(ScreenSize size) {
    return size.height >= size.width ? Orientation::Portrait : Orientation::Landscape;
}

struct ScreenInfo {
    ScreenSize size;
    // The part of the screen not covered by notches, rounded corners or system bars; UI that must
    // stay reachable is laid out inside it.
    PixelRect safeArea{0, 0, size.width, size.height};

    // The whole screen is safe.
    static ScreenInfo Whole(ScreenSize size) {
        return ScreenInfo{size, {0, 0, size.width, size.height}};
    }

    Orientation GetOrientation() const { return OrientationOf(size); }

    bool operator==(const ScreenInfo&) const = default;
};

} // namespace platform
