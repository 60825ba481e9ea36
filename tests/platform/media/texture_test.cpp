// Textures and render targets: pixel access and wrapping, a blit of a known texture into a
// temporary target and its read-back into a readable copy, filtering when sizes differ, and the
// temporary pool.
#include "platform/log/log.h"
#include "platform/media/render_target.h"
#include "platform/media/texture.h"
#include "platform/scene/engine.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace platform::testing {
namespace {

class Textures : public ::testing::Test {
protected:
    Textures() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
    }

    // A 2 x 2 texture: red, green along the bottom row, blue, white along the top.
    Texture2D& Checker(TextureFormat format = TextureFormat::Rgba8) {
        Texture2D& t = engine.Assets().Create<Texture2D>(2, 2, format, "Checker");
        const Rgba pixels[] = {Rgba::Red, Rgba::Green, Rgba::Blue, Rgba::White};
        t.SetPixels(pixels);
        t.Apply();
        return t;
    }

    // The usual way to get a readable copy of a texture: draw it into a temporary target, read
    // the target back into a new texture, release the target.
    Texture2D& Duplicate(const Texture& source) {
        RenderTarget& rt = RenderTarget::GetTemporary(source.Width(), source.Height());
        RenderTarget::Blit(source, rt);
        const Handle<RenderTarget> previous = RenderTarget::Active();
        RenderTarget::SetActive(&rt);
        Texture2D& copy = engine.Assets().Create<Texture2D>(source.Width(), source.Height());
        copy.ReadPixels({0, 0, rt.Width(), rt.Height()}, 0, 0);
        copy.Apply();
        RenderTarget::SetActive(previous);
        RenderTarget::ReleaseTemporary(rt);
        return copy;
    }

    LogCapture log;
    Engine engine;
};

TEST_F(Textures, PixelsRoundTripAndWrap) {
    Texture2D& t = Checker();
    EXPECT_EQ(t.GetPixel(1, 0), Rgba::Green);
    EXPECT_EQ(t.GetPixel(0, 1), Rgba::Blue);
    EXPECT_EQ(t.GetPixel(3, -1), Rgba::White) << "repeat: (3, -1) is (1, 1)";
    t.SetWrap(WrapMode::Clamp);
    EXPECT_EQ(t.GetPixel(5, -4), Rgba::Green) << "clamp: the nearest edge texel (1, 0)";
    EXPECT_EQ(t.GetPixels().size(), 4u);
}

TEST_F(Textures, Rgba8RoundsAndFloatKeepsExactly) {
    Texture2D& bytes = engine.Assets().Create<Texture2D>(1, 1, TextureFormat::Rgba8);
    Texture2D& floats = engine.Assets().Create<Texture2D>(1, 1, TextureFormat::RgbaFloat);
    const Rgba value{0.3f, 1.5f, -0.2f, 0.5f};
    bytes.SetPixel(0, 0, value);
    floats.SetPixel(0, 0, value);
    EXPECT_EQ(bytes.GetPixel(0, 0), Rgba::FromRgba8(value.ToRgba8()));
    EXPECT_EQ(bytes.GetPixel(0, 0).g, 1.0f);
    EXPECT_EQ(floats.GetPixel(0, 0), value);
    // The 8-bit texel as stored, the same bytes either way in, and refused for a float texture.
    EXPECT_EQ(bytes.GetPixel32(0, 0), value.ToRgba8());
    bytes.SetPixel32(0, 0, Rgba8{10, 20, 30, 40});
    EXPECT_EQ(bytes.GetPixel(0, 0), Rgba::FromRgba8(Rgba8{10, 20, 30, 40}));
    EXPECT_THROW(floats.GetPixel32(0, 0), std::invalid_argument);
    EXPECT_THROW(floats.SetPixel32(0, 0, Rgba8{}), std::invalid_argument);
}

TEST_F(Textures, BadInputIsRefused) {
    EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
    Texture2D& t = Checker();
    const Rgba three[3] = {};
    EXPECT_THROW(t.SetPixels(three), std::invalid_argument);
    EXPECT_EQ(t.GetPixel(0, 0), Rgba::Red) << "nothing changed";
    t.SetReadable(false);
    EXPECT_THROW(t.GetPixel(0, 0), TextureNotReadableError);
}

TEST_F(Textures, BlitAndReadBackCopyAKnownTextureExactly) {
    for (const TextureFormat format : {TextureFormat::Rgba8, TextureFormat::RgbaFloat}) {
        Texture2D& source = Checker(format);
        source.SetReadable(false); // the copy is how content textures become readable
        Texture2D& copy = Duplicate(source);
        EXPECT_TRUE(copy.IsReadable());
        EXPECT_EQ(copy.GetPixel(0, 0), Rgba::Red);
        EXPECT_EQ(copy.GetPixel(1, 0), Rgba::Green);
        EXPECT_EQ(copy.GetPixel(0, 1), Rgba::Blue);
        EXPECT_EQ(copy.GetPixel(1, 1), Rgba::White);
        EXPECT_FALSE(RenderTarget::Active()) << "the previous active target is back";
    }
}

TEST_F(Textures, BlitBetweenSizesFollowsTheSourceFilter) {
    // A 2 x 1 black-white strip drawn into 4 x 1: destination texel centres fall at u = 1/8, 3/8,
    // 5/8 and 7/8.
    Texture2D& strip = engine.Assets().Create<Texture2D>(2, 1, TextureFormat::RgbaFloat);
    const Rgba pixels[] = {Rgba::Black, Rgba::White};
    strip.SetPixels(pixels);
    strip.SetWrap(WrapMode::Clamp);
    RenderTarget& rt = engine.Assets().Create<RenderTarget>(4, 1, 0, TextureFormat::RgbaFloat);

    struct Case {
        FilterMode filter;
        float expected[4];
    };
    const Case cases[] = {
        {FilterMode::Point, {0.0f, 0.0f, 1.0f, 1.0f}},
        {FilterMode::Bilinear, {0.0f, 0.25f, 0.75f, 1.0f}},
    };
    for (const Case& c : cases) {
        strip.SetFilter(c.filter);
        RenderTarget::Blit(strip, rt);
        for (int x = 0; x < 4; ++x) {
            EXPECT_FLOAT_EQ(rt.Texel(x, 0).r, c.expected[x]) << "texel " << x;
        }
    }
}

TEST_F(Textures, ReadPixelsNeedsAnActiveTargetAndARectThatFits) {
    Texture2D& dest = Checker();
    dest.ReadPixels({0, 0, 1, 1}, 0, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(dest.GetPixel(0, 0), Rgba::Red);

    RenderTarget& rt = RenderTarget::GetTemporary(2, 2);
    rt.Clear(Rgba::Black);
    RenderTarget::SetActive(&rt);
    EXPECT_THROW(dest.ReadPixels({1, 1, 2, 2}, 0, 0), IndexOutOfRangeError);
    EXPECT_THROW(dest.ReadPixels({0, 0, 2, 2}, 1, 0), IndexOutOfRangeError);
    EXPECT_EQ(dest.GetPixel(1, 0), Rgba::Green) << "nothing changed";
    dest.ReadPixels({0, 0, 1, 1}, 1, 1);
    EXPECT_EQ(dest.GetPixel(1, 1), Rgba::Black);
}

TEST_F(Textures, TemporaryTargetsAreReusedByDescription) {
    RenderTarget& a = RenderTarget::GetTemporary(8, 8);
    EXPECT_TRUE(a.IsTemporary());
    RenderTarget& b = RenderTarget::GetTemporary(8, 8);
    EXPECT_NE(&a, &b) << "a target in use is not handed out twice";
    RenderTarget::ReleaseTemporary(a);
    EXPECT_EQ(&RenderTarget::GetTemporary(8, 8), &a);
    EXPECT_NE(&RenderTarget::GetTemporary(8, 8, 24), &a) << "another depth";

    RenderTarget::SetActive(&b);
    RenderTarget::ReleaseTemporary(b);
    EXPECT_FALSE(RenderTarget::Active()) << "the released target is no longer active";
    RenderTarget::ReleaseTemporary(b);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "released twice";
}

} // namespace
} // namespace platform::testing
