// The item pictures as a player sees them: every sprite present, readable and unlike the others,
// eyes inked and mouths dark red, the hand's pivot on its fingertip; and the face textures are
// power-of-two squares that the content library loads from their paths as textures, both on
// their own and as a material's main texture.
#include "platform/content/content_library.h"
#include "platform/media/material.h"
#include "platform/scene/engine.h"
#include "tests/tools/item_baker/item_fixture.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace tuft::tools::testing {
namespace {

// Also called to list the parameters of ItemSpriteTest, outside any test body, so it needs the
// catalogue but not the bake. Files are numbered by position in the catalogue, not named after the
// item: the first eyes are eye_0.png.
std::vector<std::string> SpritePaths() {
    std::vector<std::string> paths{"sprites/items/swatch.png", "sprites/ui/hint_hand.png"};
    for (std::size_t i = 0; i < GameCatalogue().eyes.size(); ++i) {
        paths.push_back("sprites/items/eye_" + std::to_string(i) + ".png");
    }
    for (std::size_t i = 0; i < GameCatalogue().mouths.size(); ++i) {
        paths.push_back("sprites/items/mouth_" + std::to_string(i) + ".png");
    }
    return paths;
}

// Full opacity is required, so the blended pixels along an outline do not count as ink.
bool IsInk(const std::array<int, 4>& p) {
    return p[3] == 255 && p[0] < 70 && p[1] < 70 && p[2] < 70;
}
// Red must lead the other channels, not just be bright: (140, 40, 50) passes, a grey (100, 100,
// 100) does not. The lower bound of 70 keeps this apart from IsInk, so no pixel counts as both.
bool IsMouthRed(const std::array<int, 4>& p) {
    return p[3] == 255 && p[0] > 70 && p[0] < 180 && p[0] > p[1] + 50 && p[0] > p[2] + 40;
}

class ItemSpriteTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ItemSpriteTest, IsASquareWithAClearEdgeAndAPictureInside) {
    const auto picture = ReadPng(BakedItems() / GetParam());
    // The size is asserted first because the loops below use a fixed 128 and would otherwise read
    // outside a smaller picture.
    ASSERT_EQ(picture->Width(), 128);
    ASSERT_EQ(picture->Height(), 128);
    int opaque = 0;
    int ink = 0;
    int red = 0;
    for (int row = 0; row < 128; ++row) {
        for (int x = 0; x < 128; ++x) {
            const auto p = PixelAt(*picture, x, row);
            opaque += p[3] > 128 ? 1 : 0;
            ink += IsInk(p) ? 1 : 0;
            red += IsMouthRed(p) ? 1 : 0;
            if (row == 0 || x == 0 || row == 127 || x == 127) {
                EXPECT_EQ(p[3], 0) << "the edge is clear at " << x << ", " << row;
            }
        }
    }
    // 128 * 128 / 20 is 819 in whole numbers, so at least 820 pixels must be more than half
    // opaque.
    EXPECT_GT(opaque, 128 * 128 / 20) << "readable: at least a twentieth of the square is drawn";
    const std::string& path = GetParam();
    // The kind of picture is told from its path. The hint hand matches none of these branches and
    // gets only the shared checks.
    if (path.find("/eye_") != std::string::npos) {
        EXPECT_GT(ink, 150) << "eyes are drawn in ink";
    }
    if (path.find("/mouth_") != std::string::npos) {
        EXPECT_GT(red, 150) << "mouths are dark red";
    }
    if (path.find("swatch") != std::string::npos) {
        EXPECT_EQ(PixelAt(*picture, 64, 64), (std::array<int, 4>{255, 255, 255, 255}))
            << "the swatch is white, so tinting it gives the colour itself";
    }
}

INSTANTIATE_TEST_SUITE_P(Baked, ItemSpriteTest, ::testing::ValuesIn(SpritePaths()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the path is cut to its stem: sprites/items/eye_0.png
                             // becomes eye_0. Stems must therefore be unique across folders.
                             return std::filesystem::path(param.param).stem().string();
                         });

TEST(ItemSpritesTest, EverySpriteIsUnlikeEveryOther) {
    const std::vector<std::string> paths = SpritePaths();
    std::vector<std::unique_ptr<platform::Texture2D>> pictures;
    for (const std::string& path : paths) {
        pictures.push_back(ReadPng(BakedItems() / path));
    }
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        // Starting at a + 1 compares each pair once and no picture with itself.
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            int differing = 0;
            for (int row = 0; row < 128; ++row) {
                for (int x = 0; x < 128; ++x) {
                    const auto p = PixelAt(*pictures[a], x, row);
                    const auto q = PixelAt(*pictures[b], x, row);
                    // A pixel differs by its widest channel gap, alpha included, so a shape
                    // against a clear background counts even where the colours agree. Gaps up to
                    // 64 are ignored, which keeps slight shading from making two pictures seem
                    // distinct.
                    int most = 0;
                    for (std::size_t c = 0; c < 4; ++c) {
                        most = std::max(most, std::abs(p[c] - q[c]));
                    }
                    differing += most > 64 ? 1 : 0;
                }
            }
            // 128 * 128 / 25 is 655 in whole numbers, so at least 656 pixels must differ.
            EXPECT_GT(differing, 128 * 128 / 25) << paths[a] << " and " << paths[b];
        }
    }
}

TEST(HintHandTest, ThePivotIsTheFingertip) {
    const auto settings =
        nlohmann::json::parse(ReadWholeFile(BakedItems() / "sprites/ui/hint_hand.png.json"));
    const float px = settings["pivot"][0].get<float>();
    const float py = settings["pivot"][1].get<float>();
    const auto picture = ReadPng(BakedItems() / "sprites/ui/hint_hand.png");
    const int x = static_cast<int>(px * 128.0f);
    // The pivot is a fraction measured from the bottom left, while image rows count from the top.
    // A pivot y of 0.75 gives 96 and so row 31.
    const int row = 127 - static_cast<int>(py * 128.0f);
    EXPECT_GT(row, 0);
    // Sampling two rows below the tip, and starting three rows above it further down, leaves room
    // for the soft edge of the drawing. Only the pivot's own column is looked at.
    EXPECT_GT(PixelAt(*picture, x, row + 2)[3], 200) << "just below the pivot is the finger";
    for (int above = row - 3; above >= 0; --above) {
        EXPECT_EQ(PixelAt(*picture, x, above)[3], 0) << "nothing above the fingertip";
    }
}

TEST(FaceTextureTest, ThePowerOfTwoSquaresLoadAsTexturesAndAsTheMaterialsMainTexture) {
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    // The material is authored in a scratch folder holding a copy of one face texture.
    const auto root = ScratchFolder("face-material");
    std::filesystem::create_directories(root / "textures/faces");
    std::filesystem::create_directories(root / "materials");
    // The settings file travels with its picture, so the scratch library finds the same pair as
    // the real content folder.
    for (const char* file : {"textures/faces/mouth_3.png", "textures/faces/mouth_3.png.json"}) {
        std::filesystem::copy_file(SourceDir() / "content" / file, root / file);
    }
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before the library loads it.
    std::ofstream(root / "materials/face.json")
        << R"({"shader": "Tuft/Face", "textures": {"_MainTex": {"asset": "textures/faces/mouth_3.png"}}})";

    platform::ContentLibrary& library = platform::ContentLibrary::Of(engine);
    // This reads the committed content, not the fresh bake; CommittedContentIsWhatTheBakerMakes is
    // what ties the two together.
    library.SetRoot(SourceDir() / "content");
    for (std::size_t i = 0; i < GameCatalogue().mouths.size(); ++i) {
        const std::string path = "textures/faces/mouth_" + std::to_string(i) + ".png";
        auto* texture = library.Load<platform::Texture2D>(path);
        ASSERT_NE(texture, nullptr) << path;
        EXPECT_EQ(texture->Width(), 256);
        EXPECT_EQ(texture->Height(), 256);
        EXPECT_EQ(texture->Wrap(), platform::WrapMode::Clamp) << "a mouth does not tile";
        EXPECT_EQ(texture->GetPixel(0, 0).a, 0.0f);
    }

    // A second engine gives the scratch folder a library of its own, leaving the root set on the
    // first one alone.
    platform::Engine authored;
    authored.SetConsoleLogging(false);
    platform::ContentLibrary& scratch = platform::ContentLibrary::Of(authored);
    scratch.SetRoot(root);
    auto* material = scratch.Load<platform::Material>("materials/face.json");
    ASSERT_NE(material, nullptr);
    // The pointers are compared, not the pixels: the material must refer to the very texture the
    // library hands out for that path, not a second copy.
    EXPECT_EQ(material->MainTexture().Get(),
              scratch.Load<platform::Texture2D>("textures/faces/mouth_3.png"));
}

} // namespace
} // namespace tuft::tools::testing
