// A page's canvas as the engine's screen: the safe area from the page's insets.
#include "platform/web/page_screen.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PageScreen, InsetsBecomeTheSafeAreaInBufferPixelsFromTheBottomLeft) {
    const struct {
        const char* name;
        ScreenSize buffer;
        float cssWidth;
        float cssHeight;
        PageInsets insets;
        PixelRect safe;
    } cases[] = {
        {"no insets", {780, 1688}, 390, 844, {}, {0, 0, 780, 1688}},
        // A notch on top and the home bar below, at twice the CSS pixels.
        {"notch and home bar", {780, 1688}, 390, 844, {47, 0, 34, 0}, {0, 68, 780, 1526}},
        // Landscape: the notch on the left.
        {"landscape notch", {1688, 780}, 844, 390, {0, 0, 21, 47}, {94, 42, 1594, 738}},
        // 44 CSS pixels at 2.625 are 115.5 buffer pixels: rounded inwards.
        {"fractional ratio", {1050, 2216}, 400, 844.19f, {44, 0, 0, 0}, {0, 0, 1050, 2100}},
        // A page that reports more inset than screen never gets a negative area.
        {"insets larger than the screen",
         {200, 100},
         200,
         100,
         {80, 150, 80, 150},
         {150, 80, 0, 0}},
        {"negative insets", {200, 100}, 200, 100, {-5, -5, -5, -5}, {0, 0, 200, 100}},
        {"no layout yet", {300, 150}, 0, 0, {20, 20, 20, 20}, {0, 0, 300, 150}},
    };
    for (const auto& c : cases) {
        const ScreenInfo screen = ScreenFromPage(c.buffer, c.cssWidth, c.cssHeight, c.insets);
        EXPECT_EQ(screen.size, c.buffer) << c.name;
        EXPECT_EQ(screen.safeArea, c.safe) << c.name;
    }
}

} // namespace
} // namespace platform
