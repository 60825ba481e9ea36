// What the renderer derives on the CPU before anything reaches the GPU: the relief occlusion of a
// felted mesh, the vertex data of a deforming mesh updated in part (equal to a rebuild), the
// uniforms of the three gradient shaders, and the baked glyphs of a font.
#include "platform/media/material.h"
#include "platform/media/shader.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gradient_uniforms.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/mesh_vertex_stream.h"
#include "platform/scene/engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <stb_truetype.h>

namespace platform::render {
namespace {

// A 3 x 3 grid of vertices in the x-z plane, normals up; the centre vertex at height `h`.
std::unique_ptr<Mesh> Grid(float h) {
    auto owned = std::make_unique<Mesh>();
    Mesh& mesh = *owned;
    std::vector<Vec3> v;
    for (int z = 0; z < 3; ++z) {
        for (int x = 0; x < 3; ++x) {
            v.push_back(
                {static_cast<float>(x), (x == 1 && z == 1) ? h : 0.0f, static_cast<float>(z)});
        }
    }
    mesh.SetVertices(v);
    std::vector<int> t;
    for (int z = 0; z < 2; ++z) {
        for (int x = 0; x < 2; ++x) {
            const int a = z * 3 + x;
            t.insert(t.end(), {a, a + 3, a + 4, a, a + 4, a + 1});
        }
    }
    mesh.SetTriangles(t);
    return owned;
}

TEST(ReliefOcclusion, HollowsAreOccludedAndBumpsAndFlatsAreNot) {
    const std::vector<Vec3> up(9, Vec3::Up);
    std::vector<float> cavity;
    MeshCache::CavityScratch scratch;
    MeshCache::ComputeCavity(*Grid(-0.3f), up, cavity, scratch);
    ASSERT_EQ(cavity.size(), 9u);
    EXPECT_GT(cavity[4], 0.2f);
    MeshCache::ComputeCavity(*Grid(0.0f), up, cavity, scratch);
    EXPECT_FLOAT_EQ(cavity[4], 0.0f);
    MeshCache::ComputeCavity(*Grid(0.3f), up, cavity, scratch);
    EXPECT_FLOAT_EQ(cavity[4], 0.0f);
    // A deeper hollow is darker.
    std::vector<float> deeper;
    MeshCache::ComputeCavity(*Grid(-0.6f), up, deeper, scratch);
    MeshCache::ComputeCavity(*Grid(-0.3f), up, cavity, scratch);
    EXPECT_GT(deeper[4], cavity[4]);
}

// A bumpy side x side grid in the x-z plane, two triangles a cell, plus one sliver triangle that
// names a vertex twice (the sums must count it twice, as the whole pass does).
std::unique_ptr<Mesh> BumpyGrid(int side, bool storedAttributes) {
    auto mesh = std::make_unique<Mesh>();
    std::vector<Vec3> v;
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            const float h = 0.2f * std::sin(static_cast<float>(x * 7 + z * 3));
            v.push_back({static_cast<float>(x), h, static_cast<float>(z)});
        }
    }
    mesh->SetVertices(v);
    std::vector<int> t;
    for (int z = 0; z + 1 < side; ++z) {
        for (int x = 0; x + 1 < side; ++x) {
            const int a = z * side + x;
            t.insert(t.end(), {a, a + side, a + side + 1, a, a + side + 1, a + 1});
        }
    }
    const int middle = (side / 2) * side + side / 2;
    t.insert(t.end(), {middle, middle, middle + 1});
    mesh->SetTriangles(t);
    if (storedAttributes) {
        mesh->RecalculateNormals();
        std::vector<Vec2> uv;
        std::vector<Rgba> colours;
        for (std::size_t i = 0; i < v.size(); ++i) {
            uv.push_back({static_cast<float>(i) * 0.01f, 0.5f});
            colours.push_back({0.5f, static_cast<float>(i % 7) / 7.0f, 0.25f, 1.0f});
        }
        mesh->SetUv(uv);
        mesh->SetColors(colours);
    }
    return mesh;
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

class VertexStreamUpdate : public ::testing::TestWithParam<bool> {};

// Patches of a grid felted frame after frame: each update holds exactly the floats of a fresh
// build, rewrites only runs around the patch, and every float that changed lies in those runs.
TEST_P(VertexStreamUpdate, EqualsARebuildBitForBitAndRewritesOnlyAroundThePatch) {
    constexpr int kSide = 24;
    std::unique_ptr<Mesh> mesh = BumpyGrid(kSide, GetParam());
    MeshVertexStream stream;
    stream.Build(*mesh, true);
    ASSERT_EQ(stream.DirtyVertexCount(), mesh->VertexCount());
    std::vector<Vec3> working = mesh->Vertices();
    std::vector<VertexRange> moved;
    // Patches at a corner, in the middle (with the sliver), on an edge, and one of two runs.
    const std::vector<std::vector<VertexRange>> patches = {
        {{0, 3}},
        {{11 * kSide + 10, 4}, {12 * kSide + 10, 4}},
        {{5 * kSide + kSide - 1, 1}},
        {{3 * kSide + 3, 2}, {20 * kSide + 7, 3}},
    };
    for (std::size_t frame = 0; frame < patches.size(); ++frame) {
        SCOPED_TRACE("patch " + std::to_string(frame));
        for (const VertexRange& run : patches[frame]) {
            for (std::size_t i = run.first; i < run.first + run.count; ++i) {
                working[i].y += 0.3f + 0.1f * static_cast<float>(frame);
            }
        }
        const std::uint64_t seen = mesh->VertexVersion();
        mesh->SetVertices(working, patches[frame]);
        ASSERT_TRUE(mesh->ChangedVerticesSince(seen, moved));
        const std::vector<float> before = stream.Data();
        stream.Update(*mesh, moved);

        MeshVertexStream fresh;
        fresh.Build(*mesh, false);
        ASSERT_TRUE(SameBits(stream.Data(), fresh.Data()));
        EXPECT_LT(stream.DirtyVertexCount(), mesh->VertexCount() / 4);
        for (const VertexRange& run : patches[frame]) {
            for (std::size_t i = run.first; i < run.first + run.count; ++i) {
                EXPECT_TRUE(std::any_of(
                    stream.DirtyRuns().begin(), stream.DirtyRuns().end(),
                    [i](const VertexRange& r) { return i >= r.first && i < r.first + r.count; }))
                    << "moved vertex " << i << " not rewritten";
            }
        }
        constexpr std::size_t kFloats = MeshVertexStream::kFloatsPerVertex;
        for (std::size_t f = 0; f < before.size(); ++f) {
            if (std::memcmp(&before[f], &stream.Data()[f], sizeof(float)) == 0) {
                continue;
            }
            const std::size_t i = f / kFloats;
            ASSERT_TRUE(std::any_of(
                stream.DirtyRuns().begin(), stream.DirtyRuns().end(),
                [i](const VertexRange& r) { return i >= r.first && i < r.first + r.count; }))
                << "vertex " << i << " changed outside the rewritten runs";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Normals, VertexStreamUpdate, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("StoredWithUvAndColours")
                                                : std::string("Computed");
                         });

class GradientMaterials : public ::testing::Test {
protected:
    void SetUp() override { engine.SetConsoleLogging(false); }
    Material& Make(std::string_view shaderName) {
        Shader& shader = ShaderRegistry::Current().Register(std::string(shaderName));
        return engine.Assets().Create<Material>(Handle<Shader>(&shader));
    }
    Engine engine;
};

TEST_F(GradientMaterials, EachShaderNameHasItsModeAndOthersHaveNone) {
    EXPECT_EQ(ReadGradient(Make(kLinearAlphaGradientShader)).mode, FlatMode::LinearAlphaGradient);
    EXPECT_EQ(ReadGradient(Make(kLinearGradientShader)).mode, FlatMode::LinearGradient);
    EXPECT_EQ(ReadGradient(Make(kRadialAlphaGradientShader)).mode, FlatMode::RadialAlphaGradient);
    EXPECT_EQ(ReadGradient(Make("Sprites/Default")).mode, FlatMode::Textured);
}

TEST_F(GradientMaterials, SixPropertiesBecomeUniformsAndCountsNeverExceedTheArrays) {
    Material& m = Make(kLinearGradientShader);
    const std::vector<Rgba> colors{Rgba::White, Rgba::Black, Rgba::White};
    const std::vector<float> colorAnchors{0.0f, 0.5f, 1.0f};
    const std::vector<float> alphas{1.0f, 0.0f};
    const std::vector<float> alphaAnchors{0.0f, 1.0f};
    m.SetColorArray("_Colors", colors);
    m.SetFloatArray("_ColorAnchors", colorAnchors);
    m.SetFloatArray("_Alphas", alphas);
    m.SetFloatArray("_AlphaAnchors", alphaAnchors);
    m.SetInt("_ColorCount", 3);
    m.SetInt("_AlphaCount", 7); // more than given
    const GradientUniforms g = ReadGradient(m);
    EXPECT_EQ(g.colorCount, 3);
    EXPECT_EQ(g.alphaCount, 2);
    EXPECT_EQ(g.colors[1], Rgba::Black);
    EXPECT_FLOAT_EQ(g.colorAnchors[1], 0.5f);
    EXPECT_FLOAT_EQ(g.alphas[1], 0.0f);
    EXPECT_FLOAT_EQ(g.alphaAnchors[1], 1.0f);

    m.SetInt("_ColorCount", 40);
    m.SetColorArray("_Colors", std::vector<Rgba>(20, Rgba::White));
    m.SetFloatArray("_ColorAnchors", std::vector<float>(20, 0.5f));
    EXPECT_EQ(ReadGradient(m).colorCount, kMaxGradientKeys);
}

TEST(FontAtlas, BakesATrueTypeFontAndLaysOutLinesAtAnySize) {
    std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    if (!file) {
        GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    }
    const std::vector<unsigned char> ttf{std::istreambuf_iterator<char>(file),
                                         std::istreambuf_iterator<char>()};
    FontAtlas atlas;
    ASSERT_EQ(atlas.Bake(ttf, 32.0f), "");
    ASSERT_TRUE(atlas.Ready());
    EXPECT_GT(atlas.Ascent(), 0.0f);
    EXPECT_LT(atlas.Descent(), 0.0f);

    std::vector<GlyphQuad> quads;
    const float width = atlas.LayoutLine("Ab c", 32.0f, quads);
    EXPECT_EQ(quads.size(), 3u) << "a space draws nothing";
    EXPECT_FLOAT_EQ(width, atlas.MeasureLine("Ab c", 32.0f));
    EXPECT_NEAR(atlas.MeasureLine("Ab c", 64.0f), 2.0f * width, 1e-3f);
    // Glyphs go left to right, sit on the baseline ('b' has no descender) and map into the atlas.
    EXPECT_LT(quads[0].min.x, quads[1].min.x);
    EXPECT_NEAR(quads[1].min.y, 0.0f, 1.5f);
    for (const GlyphQuad& q : quads) {
        EXPECT_GT(q.max.y, q.min.y);
        EXPECT_GE(q.uvMin.x, 0.0f);
        EXPECT_LE(q.uvMax.y, 1.0f);
    }
    // Outside the baked range reads as '?', one glyph per byte.
    EXPECT_FLOAT_EQ(atlas.MeasureLine("\xC3\xA9", 32.0f), 2.0f * atlas.MeasureLine("?", 32.0f));

    EXPECT_NE(FontAtlas().Bake(std::vector<unsigned char>(64, 7), 32.0f), "");
}

// The checked reader hands the rasteriser the outlines, boxes and advances it would have read
// from a well-formed font itself: the atlas is the one the rasteriser's own baking makes, texel
// for texel, at a size text uses and at one that needs a larger atlas.
TEST(FontAtlas, AWellFormedFontBakesAsTheRasterisersOwnBaking) {
    std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    if (!file) {
        GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    }
    const std::vector<unsigned char> ttf{std::istreambuf_iterator<char>(file),
                                         std::istreambuf_iterator<char>()};
    for (const float height : {12.0f, 32.0f, 90.0f}) {
        FontAtlas atlas;
        ASSERT_EQ(atlas.Bake(ttf, height), "");
        const int side = atlas.Width();
        std::vector<unsigned char> own(static_cast<std::size_t>(side * side));
        std::vector<stbtt_bakedchar> chars(FontAtlas::kCharCount);
        ASSERT_GT(stbtt_BakeFontBitmap(ttf.data(), 0, height, own.data(), side, side,
                                       FontAtlas::kFirstChar, FontAtlas::kCharCount, chars.data()),
                  0);
        // The atlas keeps its rows bottom first.
        std::size_t differing = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                differing += own[static_cast<std::size_t>(y * side + x)] !=
                             atlas.Pixels()[static_cast<std::size_t>((side - 1 - y) * side + x)];
            }
        }
        EXPECT_EQ(differing, 0u) << "at " << height << " px";
        std::vector<GlyphQuad> quads;
        const float width = atlas.LayoutLine("Az", height, quads);
        EXPECT_FLOAT_EQ(width, chars['A' - 32].xadvance + chars['z' - 32].xadvance);
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_FLOAT_EQ(quads[0].min.x, chars['A' - 32].xoff);
        EXPECT_FLOAT_EQ(quads[0].max.y, -chars['A' - 32].yoff);
    }
}

} // namespace
} // namespace platform::render
