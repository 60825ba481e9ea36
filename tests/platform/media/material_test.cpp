// Materials: the reading rules (set value, shader default, quiet zero, kind equivalences),
// tiling, shader look-up, and shared materials versus a renderer's own instance.
#include "platform/log/log.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/sprite_renderer.h"
#include "platform/media/texture.h"
#include "platform/scene/engine.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

// Exercises how a material answers for a named property and who sees a change to it. Reads fall
// back from the material's own value to the shader's default and then to zero, and the captured
// log shows which of these paths stay silent. The later tests put materials on renderers, where
// asking for an own instance replaces the shared material in that renderer's slot. The fixture
// builds a fresh engine per test, and the shader registry and assets used here belong to it.
class Materials : public ::testing::Test {
protected:
    Materials() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
    }
    LogCapture log; // outlives the engine, which may log while it shuts down
    Engine engine;
};

TEST_F(Materials, MissingPropertiesReadAsQuietZeros) {
    Material material;
    EXPECT_EQ(material.GetColor("_Color"), Rgba(0, 0, 0, 0));
    EXPECT_EQ(material.GetFloat("_UseVP"), 0.0f);
    EXPECT_EQ(material.GetInt("_ColorCount"), 0);
    EXPECT_EQ(material.GetVector("_Offset"), Vec4());
    EXPECT_FALSE(material.GetTexture("_NoGrassTex"));
    EXPECT_TRUE(material.GetColorArray("_Colors").empty());
    EXPECT_FALSE(material.HasProperty("_Color"));
    // The zeros alone would not prove the rule; the empty log shows that a missing property is no
    // reason to warn.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(Materials, ValuesReadAcrossEquivalentKinds) {
    Material m;
    m.SetColor("c", {0.1f, 0.2f, 0.3f, 0.4f});
    m.SetVector("v", {1, 2, 3, 4});
    m.SetFloat("f", 2.75f);
    m.SetInt("i", 7);
    EXPECT_EQ(m.GetVector("c"), Vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.GetColor("v"), Rgba(1, 2, 3, 4));
    // The fraction is cut off, not rounded: 2.75 reads as 2, where rounding would give 3.
    EXPECT_EQ(m.GetInt("f"), 2);
    EXPECT_EQ(m.GetFloat("i"), 7.0f);
    EXPECT_EQ(m.GetFloat("c"), 0.0f) << "a colour is not a float";

    // A name holds one value of one kind, so storing a float discards the colour instead of
    // keeping both side by side.
    m.SetFloat("c", 1.5f);
    EXPECT_EQ(m.GetColor("c"), Rgba(0, 0, 0, 0)) << "setting replaces the kind";
    EXPECT_EQ(m.GetFloat("c"), 1.5f);
}

TEST_F(Materials, ShaderDefaultsShowUntilTheMaterialSetsItsOwn) {
    Shader& shader = ShaderRegistry::Current().Register("Grass");
    shader.DeclareProperty("_Color", Rgba::Green);
    Material m(&shader);
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_EQ(m.MainColor(), Rgba::Green);
    m.SetMainColor(Rgba::Red);
    EXPECT_EQ(m.MainColor(), Rgba::Red);
    // A second material on the same shader still reads green, so setting red above changed that
    // one material and not the shader's default.
    EXPECT_EQ(Material(&shader).MainColor(), Rgba::Green);
}

TEST_F(Materials, TilingLivesInTheTexturesStVector) {
    Material m;
    Texture2D& tex = engine.Assets().Create<Texture2D>(2, 2);
    EXPECT_EQ(m.GetVector("_MainTex_ST"), Vec4()) << "no texture, no tiling";
    m.SetMainTexture(&tex);
    // Assigning the texture is what brings in the neutral tiling, scale 1 and offset 0; before
    // that the vector reads as zeros.
    EXPECT_EQ(m.GetVector("_MainTex_ST"), Vec4(1, 1, 0, 0));
    m.SetMainTextureScale({2, 3});
    m.SetMainTextureOffset({0.5f, 0.25f});
    // Scale sits in x and y, offset in z and w, so the two setters fill separate halves and
    // neither overwrites the other.
    EXPECT_EQ(m.GetVector("_MainTex_ST"), Vec4(2, 3, 0.5f, 0.25f));
    EXPECT_EQ(m.MainTextureScale(), Vec2(2, 3));
    EXPECT_EQ(m.MainTextureOffset(), Vec2(0.5f, 0.25f));
    EXPECT_EQ(m.MainTexture(), &tex);
}

TEST_F(Materials, ShadersAreFoundByNameOrWarnedAbout) {
    Shader& shader = ShaderRegistry::Current().Register("Sprites/Linear");
    // Registering a name again returns the existing shader, so references taken earlier stay the
    // ones that a look-up finds.
    EXPECT_EQ(&ShaderRegistry::Current().Register("Sprites/Linear"), &shader);
    EXPECT_EQ(Shader::Find("Sprites/Linear"), &shader);
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_FALSE(Shader::Find("Sprites/Missing"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Sprites/Missing"));
}

TEST_F(Materials, ShaderRegistryIsPerEngine) {
    ShaderRegistry::Current().Register("Only Here");
    // Constructing another engine makes its registry the current one, which is why the look-up
    // below misses a name registered a moment ago.
    Engine second;
    second.SetConsoleLogging(false);
    EXPECT_FALSE(ShaderRegistry::Current().TryFind("Only Here"));
}

TEST_F(Materials, SharedChangesShowEverywhereOwnInstanceOnlyOnItsRenderer) {
    Material& shared = engine.Assets().Create<Material>(Handle<Shader>(), "Step1");
    shared.SetMainColor(Rgba::White);
    auto& a = engine.CreateNode("A").AddScript<MeshRenderer>();
    auto& b = engine.CreateNode("B").AddScript<SpriteRenderer>();
    a.SetSharedMaterial(&shared);
    b.SetSharedMaterial(&shared);

    shared.SetMainColor(Rgba::Blue);
    EXPECT_EQ(a.SharedMaterial()->MainColor(), Rgba::Blue);
    EXPECT_EQ(b.SharedMaterial()->MainColor(), Rgba::Blue);

    // The first call copies the shared material and puts the copy in the renderer's slot. From
    // then on SharedMaterial on this renderer returns the copy too, so it no longer leads back to
    // the original.
    Handle<Material> own = a.OwnMaterial();
    EXPECT_EQ(own->Name(), "Step1 (Instance)");
    EXPECT_EQ(own->MainColor(), Rgba::Blue) << "a copy of the shared values";
    EXPECT_EQ(a.OwnMaterial(), own) << "made once";
    EXPECT_EQ(a.SharedMaterial(), own);

    own->SetMainColor(Rgba::Red);
    EXPECT_EQ(shared.MainColor(), Rgba::Blue);
    EXPECT_EQ(b.SharedMaterial()->MainColor(), Rgba::Blue);

    shared.SetMainColor(Rgba::Green);
    EXPECT_EQ(a.SharedMaterial()->MainColor(), Rgba::Red) << "the instance no longer follows";

    // Assigning a shared material, even the one the instance was copied from, drops the instance;
    // the next request makes a different one.
    a.SetSharedMaterial(&shared);
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_NE(a.OwnMaterial(), own) << "a new shared material gets a new instance";
}

TEST_F(Materials, RendererWithoutMaterialHasNoInstance) {
    auto& r = engine.CreateNode("A").AddScript<MeshRenderer>();
    // The asset count is compared before and after because an empty handle alone would not rule
    // out a material created and left behind.
    const std::size_t before = engine.Assets().Count();
    EXPECT_FALSE(r.OwnMaterial());
    EXPECT_EQ(engine.Assets().Count(), before);
}

TEST_F(Materials, InstancesAreMadePerSlot) {
    Material& m0 = engine.Assets().Create<Material>(Handle<Shader>(), "M0");
    Material& m1 = engine.Assets().Create<Material>(Handle<Shader>(), "M1");
    auto& r = engine.CreateNode("A").AddScript<MeshRenderer>();
    // Slots follow the order of this list, and asking for all own materials copies every slot at
    // once, in that same order.
    r.SetSharedMaterials({&m0, &m1});
    const auto own = r.OwnMaterials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0]->Name(), "M0 (Instance)");
    EXPECT_EQ(own[1]->Name(), "M1 (Instance)");
    EXPECT_TRUE(r.HasOwnMaterialAt(1));
}

} // namespace
} // namespace platform::testing
