// Rgba: 8-bit conversion (clamped, halves to even), hex text in both directions, blends.
#include "platform/math/rgba.h"
#include "tests/platform/math/math_test_support.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace platform {
namespace {

// Follows a colour from float channels to bytes and back, then through the hex text built on those
// bytes, and ends with channel-wise arithmetic. A channel is clamped, scaled by 255 and rounded to
// the nearest byte, so 0.25 becomes 63.75 and then 64, and NaN becomes 0. Arithmetic treats alpha
// like the other channels and does not clamp.
TEST(Rgba, ToRgba8ClampsAndRoundsHalvesToEven) {
    EXPECT_EQ(Rgba::White.ToRgba8(), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(Rgba::Clear.ToRgba8(), (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(Rgba(2.0f, -1.0f, 0.25f, 1.0f).ToRgba8(), (Rgba8{255, 0, 64, 255}));
    EXPECT_EQ(Rgba(std::numeric_limits<float>::quiet_NaN(), 0, 0, 1).ToRgba8().r, 0);
    // 0.5 * 255 = 127.5 exactly: the even neighbour is 128.
    EXPECT_EQ(Rgba::Gray.ToRgba8(), (Rgba8{128, 128, 128, 255}));

    // Every channel value whose product with 255 is exactly k + 0.5 lands on the even one of
    // k and k + 1.
    int halves = 0;
    for (int k = 0; k < 255; ++k) {
        const float channel = (static_cast<float>(k) + 0.5f) / 255.0f;
        // Dividing by 255 rounds, so multiplying back may miss the exact half. Such a value is no
        // tie and says nothing about the tie rule.
        if (channel * 255.0f != static_cast<float>(k) + 0.5f) {
            continue;
        }
        ++halves;
        // For k = 0 the tie 0.5 goes down to 0, and for k = 1 the tie 1.5 goes up to 2.
        const int even = k % 2 == 0 ? k : k + 1;
        EXPECT_EQ(Rgba(channel, 0, 0, 0).ToRgba8().r, even) << k << ".5";
    }
    // Guards against a loop that skips nearly everything and passes without testing ties.
    EXPECT_GT(halves, 100);
}

TEST(Rgba, EightBitChannelsRoundTrip) {
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        // Green runs against red and alpha is constant, so swapped channels show up: 10 gives (10,
        // 245, 10, 200).
        const Rgba8 original{byte, static_cast<std::uint8_t>(255 - value), byte, 200};
        EXPECT_EQ(Rgba::FromRgba8(original).ToRgba8(), original) << value;
    }
    // 51 / 255 is 0.2, and a single rounded division gives the same float as the literal.
    EXPECT_EQ(Rgba::FromRgba8({255, 0, 51, 255}), Rgba(1.0f, 0.0f, 0.2f, 1.0f));
}

TEST(Rgba, ParsesHexText) {
    struct Case {
        const char* text;
        Rgba8 expected;
    };
    // Six digits imply an alpha of 255, and letters may be of either case.
    const Case valid[] = {
        {"#FF8000", {255, 128, 0, 255}},   {"#ff8000", {255, 128, 0, 255}},
        {"#00000000", {0, 0, 0, 0}},       {"#12aBcD80", {0x12, 0xAB, 0xCD, 0x80}},
        {"#FFFFFF", {255, 255, 255, 255}},
    };
    for (const Case& c : valid) {
        const std::optional<Rgba> parsed = Rgba::FromHex(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, Rgba::FromRgba8(c.expected)) << c.text;
    }
    // The length after the hash must be exactly 6 or 8, and each character a hex digit. "-0" and
    // "0x" are listed because general number parsers accept a sign or prefix.
    for (const char* text :
         {"", "#", "FF8000", "FF800080", "#FF800", "#FF80000", "#FF8000800", "#GG0000", "#FF8000 ",
          " #FF8000", "#FF-000", "#FF80 0FF", "#0x1234"}) {
        EXPECT_EQ(Rgba::FromHex(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(Rgba, WritesHexThatParsesBack) {
    // Alpha is written even when it is full, and 0.5 becomes 127.5, then 128, which is 80 in hex.
    EXPECT_EQ(Rgba(1.0f, 0.5f, 0.0f, 1.0f).ToHex(), "#FF8000FF");
    EXPECT_EQ(Rgba::Clear.ToHex(), "#00000000");
    EXPECT_EQ(Rgba::FromRgba8({0x0A, 0xB0, 0xC3, 0x7F}).ToHex(), "#0AB0C37F");
    const Rgba color = Rgba::FromRgba8({17, 34, 250, 99});
    // The round trip is exact because the colour started on byte steps; a channel in between would
    // be rounded.
    EXPECT_EQ(Rgba::FromHex(color.ToHex()), color);
}

TEST(Rgba, BlendsAndTints) {
    EXPECT_EQ(Rgba::Lerp(Rgba::Black, Rgba::White, 0.5f), Rgba(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Rgba::Lerp(Rgba::Black, Rgba::White, 2.0f), Rgba::White);
    EXPECT_EQ(Rgba::Lerp(Rgba::Black, Rgba::White, -1.0f), Rgba::Black);
    EXPECT_EQ(Rgba::LerpUnclamped(Rgba::Black, Rgba::Gray, 2.0f), Rgba::White);
    EXPECT_EQ(Rgba::Lerp(Rgba::Clear, Rgba::Red, 0.25f), Rgba(0.25f, 0.0f, 0.0f, 0.25f));
    EXPECT_EQ(Rgba::White * Rgba::Red, Rgba::Red);
    // Sums are not clamped: the two full alphas add up to 2.
    EXPECT_EQ(Rgba::Red + Rgba::Green, Rgba(1.0f, 1.0f, 0.0f, 2.0f));
    EXPECT_EQ(Rgba::White - Rgba::Blue, Rgba::Yellow - Rgba(0, 0, 0, 1));
    EXPECT_EQ(Rgba::White * 0.5f, 0.5f * Rgba::White);
    EXPECT_EQ(Rgba::White / 2.0f, Rgba(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Rgba(1, 0, 0).a, 1.0f);
    EXPECT_NE(Rgba::Red, Rgba(1.0f, 0.0f, 0.0f, 0.999f));
}

} // namespace
} // namespace platform
