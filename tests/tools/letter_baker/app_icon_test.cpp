// The app icon: opaque at the size asked, the page's colour at its corners, the creature on it;
// a maskable icon keeps every pixel that is not the background inside the circle a launcher may
// cut it to; the committed icons of the site are what the baker makes of the game's own inputs.
#include "platform/content/png_texture_reader.h"
#include "tests/letter_bake/baker_fixture.h"
#include "tools/letter_baker/app_icon.h"

#include <cmath>

namespace tuft::tools::testing {
namespace {

constexpr Rgb8 kBackground{0xf5, 0xe6, 0xdc};

bool IsBackground(const platform::Rgba& c) {
    return std::lround(c.r * 255.0f) == kBackground[0] &&
           std::lround(c.g * 255.0f) == kBackground[1] &&
           std::lround(c.b * 255.0f) == kBackground[2];
}

// The largest distance from the icon's middle, in shares of its side, of a pixel that is not
// the background; every pixel must be opaque.
float CreatureReach(const platform::Texture2D& icon) {
    float reach = 0.0f;
    const float half = static_cast<float>(icon.Width()) * 0.5f;
    for (int y = 0; y < icon.Height(); ++y) {
        for (int x = 0; x < icon.Width(); ++x) {
            const platform::Rgba c = icon.GetPixel(x, y);
            EXPECT_EQ(std::lround(c.a * 255.0f), 255) << "at " << x << ", " << y;
            if (!IsBackground(c)) {
                const float dx = static_cast<float>(x) + 0.5f - half;
                const float dy = static_cast<float>(y) + 0.5f - half;
                reach = std::max(reach, std::hypot(dx, dy) / static_cast<float>(icon.Width()));
            }
        }
    }
    return reach;
}

class AppIconTest : public BakerFixture {
protected:
    static std::unique_ptr<platform::Texture2D> Baked(const std::filesystem::path& out, int size,
                                                      bool maskable) {
        BakeAppIcon({FontPath(), 'T', 0, CataloguePath(), size, maskable, kBackground, out});
        const std::string png = ReadWholeFile(out);
        return platform::ReadPngTexture(std::vector<unsigned char>(png.begin(), png.end()), "icon");
    }
};

TEST_F(AppIconTest, MaskableKeepsTheCreatureInTheSafeCircleAndPlainFillsMore) {
    for (const int size : {192, 512}) {
        const auto maskable = Baked(Folder("m") / "icon.png", size, true);
        const auto plain = Baked(Folder("p") / "icon.png", size, false);
        ASSERT_EQ(maskable->Width(), size);
        ASSERT_EQ(maskable->Height(), size);
        ASSERT_EQ(plain->Width(), size);
        EXPECT_TRUE(IsBackground(maskable->GetPixel(0, 0)));
        EXPECT_TRUE(IsBackground(plain->GetPixel(size - 1, size - 1)));
        const float masked = CreatureReach(*maskable);
        const float full = CreatureReach(*plain);
        // The safe zone is a circle of 0.4 of the side around the middle.
        EXPECT_GT(masked, 0.2f) << "the creature shows at " << size;
        EXPECT_LE(masked, 0.4f) << "the creature reaches past the safe circle at " << size;
        EXPECT_GT(full, masked * 1.3f);
    }
}

TEST_F(AppIconTest, TheSitesIconsAreTheBakersOwn) {
    const std::filesystem::path icons = SourceDir() / "web/icons";
    for (const auto& [file, size, maskable] : {std::tuple{"icon-192.png", 192, false},
                                               {"icon-512.png", 512, false},
                                               {"icon-maskable-192.png", 192, true},
                                               {"icon-maskable-512.png", 512, true},
                                               {"apple-touch-icon.png", 180, false}}) {
        const std::filesystem::path out = Folder("again") / file;
        Baked(out, size, maskable);
        EXPECT_EQ(ReadWholeFile(out), ReadWholeFile(icons / file))
            << file << " differs from a fresh bake: run scripts/bake-icons.sh";
    }
}

TEST_F(AppIconTest, RefusesASizeNoLauncherUses) {
    EXPECT_THROW(Baked(Folder("x") / "icon.png", 8, false), std::invalid_argument);
}

} // namespace
} // namespace tuft::tools::testing
