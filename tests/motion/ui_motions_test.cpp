// UI and material motions stepped on the engine clock: the black-screen fade, which component a
// colour motion picks, the refusals of wrong targets, fills, free values and gradient materials.
#include "motion/easing.h"
#include "motion/gradient_shaders.h"
#include "motion/vexmor_tools.h"
#include "motion_fixture.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/shader.h"
#include "platform/media/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace motion_testing {
namespace {

using platform::Gradient;
using platform::GradientAlphaKey;
using platform::GradientColorKey;
using platform::Image;
using platform::Material;
using platform::Quat;
using platform::Rgba;
using platform::RoutineHandle;
using platform::SceneNode;
using platform::Vec2;
using platform::Vec3;
using VexmorLibrary::Core::GradientShaders;
using VexmorLibrary::Core::VexmorTools;
using VexmorLibrary::Core::EasingTools::Easing;

// Runs one-shot motions on nodes and compares what each writes, frame by frame, with worked
// values. A test adds a component, steps the clock once, starts the motion and steps on. That
// first step matters: a motion started without delay applies its first value inside the call and
// already counts the length of the latest frame. A motion with a duration therefore reaches its
// end one frame before its completion callback, which CountCalls tallies in completions. Refused
// calls are read back from the log and from the empty handle they return.
class UIMotion : public MotionTest {
protected:
    // Starts without any image, renderer or material. Each test adds what it needs, and the
    // refusal test relies on the node staying bare.
    SceneNode& node = engine.CreateNode("Element");

    // The key times are uneven and the alpha is 0.5 on purpose of comparison: the gradient tests
    // expect anchors 0, 0.5 and 1 and alphas of 1, so neither the authored times nor the authored
    // alpha may come through.
    Gradient ThreeKeys() {
        const GradientColorKey colors[] = {
            {Rgba::Red, 0.0f}, {Rgba::Green, 0.2f}, {Rgba::Blue, 0.9f}};
        const GradientAlphaKey alphas[] = {{0.5f, 0.0f}};
        return Gradient(colors, alphas);
    }
};

TEST_F(UIMotion, TheBlackScreenFadeShowsEveryFifthOfTheWayThenCallsBack) {
    Image& black = node.AddScript<Image>();
    black.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    // Gives the current frame a length of 0.1, so the call below starts at 0.1 / 0.5 = 0.2 instead
    // of at nothing.
    engine.Step(0.1);
    VexmorTools::ColorImageUI(node, Rgba(0.0f, 0.0f, 0.0f, 1.0f), 0.5f, 0.0f, {}, CountCalls());
    struct Frame {
        float alpha;
        int completions;
    };
    // Row 0 is checked straight after the call and each later row after one more step. Alpha is
    // full in row 4, when 0.5 seconds have been counted, but the callback arrives only in row 5.
    const Frame frames[] = {{0.2f, 0}, {0.4f, 0}, {0.6f, 0}, {0.8f, 0}, {1.0f, 0}, {1.0f, 1}};
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            engine.Step(0.1);
        }
        EXPECT_FLOAT_EQ(black.Color().a, frames[i].alpha);
        EXPECT_EQ(completions, frames[i].completions);
    }
    // The loop looks at alpha alone; this also holds the other channels at black.
    EXPECT_EQ(black.Color(), Rgba(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(UIMotion, ColourMotionsPickTheImageFirstAndOpacityKeepsTheColour) {
    struct Case {
        const char* name;
        std::function<void(SceneNode&)> add;
        std::function<Rgba(SceneNode&)> colour;
    };
    // Each row starts from the same opaque colour, so one set of expected values serves the three
    // component types.
    const Case cases[] = {
        {"image",
         [](SceneNode& n) {
             n.AddScript<Image>().SetColor({0.2f, 0.4f, 0.6f, 1.0f});
         },
         [](SceneNode& n) { return n.GetScript<Image>()->Color(); }},
        {"sprite renderer",
         [](SceneNode& n) {
             n.AddScript<platform::SpriteRenderer>().SetColor({0.2f, 0.4f, 0.6f, 1.0f});
         },
         [](SceneNode& n) { return n.GetScript<platform::SpriteRenderer>()->Color(); }},
        {"text label",
         [](SceneNode& n) {
             n.AddScript<platform::TextLabel>().SetColor({0.2f, 0.4f, 0.6f, 1.0f});
         },
         [](SceneNode& n) { return n.GetScript<platform::TextLabel>()->Color(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneNode& target = engine.CreateNode(c.name);
        c.add(target);
        engine.Step(0.25);
        // A handle that is not none means the target was accepted and a motion was started.
        EXPECT_FALSE(VexmorTools::OpacityImageUI(target, 0.0f, 0.5f).IsNone());
        // Halfway at the call, 0.25 / 0.5, so alpha goes from 1 to 0.5 while red, green and blue
        // keep their values.
        EXPECT_EQ(c.colour(target), Rgba(0.2f, 0.4f, 0.6f, 0.5f));
        engine.Step(0.25);
        // The step before this one reaches the end value; this one lets the motion finish, and the
        // colour must still hold afterwards.
        engine.Step(0.25);
        EXPECT_EQ(c.colour(target), Rgba(0.2f, 0.4f, 0.6f, 0.0f));
    }

    SceneNode& both = engine.CreateNode("Both");
    // The label is added before the image, so the image wins by its type and not by being the
    // first component on the node.
    both.AddScript<platform::TextLabel>().SetColor(Rgba::White);
    both.AddScript<Image>().SetColor(Rgba::White);
    VexmorTools::ColorImageUI(both, Rgba::Red, 0.25f);
    engine.Step(0.25);
    EXPECT_EQ(both.GetScript<Image>()->Color(), Rgba::Red);
    EXPECT_EQ(both.GetScript<platform::TextLabel>()->Color(), Rgba::White);

    // The frame is still 0.25 long, so the call itself lands on the midpoint of blue and green.
    // Had the motion started from the current red, half of that red would remain in the result.
    VexmorTools::ColorImageUI(both, Rgba::Blue, Rgba::Green, 0.5f);
    EXPECT_EQ(both.GetScript<Image>()->Color(), (Rgba::Blue + Rgba::Green) * 0.5f)
        << "an explicit start replaces the current colour";
}

TEST_F(UIMotion, WrongTargetsAreRefusedWithTheirMessage) {
    const std::string notUI = "Le composant n'est pas un élément d'UI";
    const std::string notImage = "Le composant n'est pas une image";
    const std::string noMaterial = "Le composant n'a pas de matériau";
    // Captured by reference in the table below, so it has to outlive the table.
    const Gradient gradient;
    struct Case {
        const char* name;
        std::function<RoutineHandle(SceneNode&)> start;
        // Refers to one of the strings above instead of copying it; those locals must stay alive
        // as long as the cases do.
        const std::string& message;
    };
    // Where a motion has a form with an explicit start value, that form has its own row, because
    // each overload must refuse the target too.
    const Case cases[] = {
        {"PositionUI", [](SceneNode& n) { return VexmorTools::PositionUI(n, Vec2(1, 1), 1); },
         notUI},
        {"PositionUI from",
         [](SceneNode& n) { return VexmorTools::PositionUI(n, Vec2(0, 0), Vec2(1, 1), 1); }, notUI},
        {"PositionAddUI",
         [](SceneNode& n) { return VexmorTools::PositionAddUI(n, Vec3(1, 1, 0), 1); }, notUI},
        {"EulerUI", [](SceneNode& n) { return VexmorTools::EulerUI(n, 90.0f, 1.0f); }, notUI},
        {"EulerUI from",
         [](SceneNode& n) { return VexmorTools::EulerUI(n, 0.0f, 90.0f, 1.0f, 0.0f); }, notUI},
        {"EulerAddUI", [](SceneNode& n) { return VexmorTools::EulerAddUI(n, 90.0f, 1.0f); }, notUI},
        {"OpacityImageUI", [](SceneNode& n) { return VexmorTools::OpacityImageUI(n, 0.5f, 1.0f); },
         notImage},
        {"ColorImageUI", [](SceneNode& n) { return VexmorTools::ColorImageUI(n, Rgba::Red, 1); },
         notImage},
        {"ColorImageUI from",
         [](SceneNode& n) { return VexmorTools::ColorImageUI(n, Rgba::Red, Rgba::Blue, 1); },
         notImage},
        {"GradientImageUI",
         [&gradient](SceneNode& n) { return VexmorTools::GradientImageUI(n, gradient); }, notImage},
        {"FillImageUI", [](SceneNode& n) { return VexmorTools::FillImageUI(n, 1.0f); }, notImage},
        {"FillImageUI from",
         [](SceneNode& n) { return VexmorTools::FillImageUI(n, 0.0f, 1.0f, 1.0f); }, notImage},
        {"OpacityMaterial",
         [](SceneNode& n) { return VexmorTools::OpacityMaterial(n, 0.5f, 1.0f); }, noMaterial},
        {"ColorMaterial", [](SceneNode& n) { return VexmorTools::ColorMaterial(n, Rgba::Red, 1); },
         noMaterial},
        {"ColorMaterial from",
         [](SceneNode& n) { return VexmorTools::ColorMaterial(n, Rgba::Red, Rgba::Blue, 1); },
         noMaterial},
    };
    // A sprite renderer counts as an image for the colour and gradient motions only.
    SceneNode& sprite = engine.CreateNode("Sprite");
    sprite.AddScript<platform::SpriteRenderer>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing per case lets the size check below count only the messages of this one call.
        log.Clear();
        EXPECT_TRUE(c.start(node).IsNone());
        // Stops the test here if nothing was logged, since the next lines index the first entry.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, platform::LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].text, c.message);
    }
    log.Clear();
    // The same component is accepted by OpacityImageUI in the test above, but a fill needs a real
    // Image and gives the same message as a missing one.
    EXPECT_TRUE(VexmorTools::FillImageUI(sprite, 1.0f).IsNone());
    EXPECT_EQ(log.CountText(notImage), 1u);
    // Refusals must not leave a routine behind that would run on a later frame.
    EXPECT_EQ(engine.Routines().LiveCount(), 0u);
}

TEST_F(UIMotion, UIMovesAndTurnsUseOnlyThePlaneOfTheScreen) {
    auto& rect = node.AddScript<platform::RectTransform>();
    rect.SetAnchoredPosition({5.0f, 5.0f});
    node.SetLocalRotation(Quat::Euler(0.0f, 0.0f, 30.0f));
    engine.Step(0.25);
    // Half of the offset is applied at the call: 5 + 10 / 2 = 10 and 5 + 20 / 2 = 15. The 99 in z
    // has to be dropped, as the z check further down shows.
    VexmorTools::PositionAddUI(node, Vec3(10.0f, 20.0f, 99.0f), 0.5f);
    VexmorTools::EulerAddUI(node, 90.0f, 0.5f);
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(10.0f, 15.0f));
    engine.Step(0.25);
    engine.Step(0.25);
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(15.0f, 25.0f));
    EXPECT_EQ(node.LocalPosition().z, 0.0f);
    // The turn is added to the 30 degrees set above, giving 120. Rotations are compared by the
    // angle between them, with a small tolerance for rounding.
    EXPECT_LT(DegreesBetween(node.LocalRotation(), Quat::Euler(0.0f, 0.0f, 120.0f)), 1e-3f);

    // Both motions run side by side on the node. The move lasts 0.25 and the turn 0.5, so the move
    // is checked after one step and the turn after two. The target angle is absolute: -40, not 120
    // - 40.
    VexmorTools::EulerUI(node, 0.0f, -40.0f, 0.5f, 0.0f, nullptr);
    VexmorTools::PositionUI(node, Vec2(-1.0f, -1.0f), 0.25f);
    engine.Step(0.25);
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(-1.0f, -1.0f));
    engine.Step(0.25);
    EXPECT_LT(DegreesBetween(node.LocalRotation(), Quat::Euler(0.0f, 0.0f, -40.0f)), 1e-3f);
}

TEST_F(UIMotion, ShakingUISwingsAboutZ) {
    const Quat start = Quat::Euler(0.0f, 0.0f, 15.0f);
    node.SetLocalRotation(start);
    const Quat swing = Quat::Euler(0.0f, 0.0f, 8.0f);
    engine.Step(0.1);
    // Two swings share 0.4 seconds, 0.2 each, so with frames of 0.1 each swing is seen at its peak
    // and then back at rest.
    VexmorTools::ShakingUI(node, 8.0f, 2, 0.4f, 0.0f, {}, CountCalls());
    // About z this reads 15 + 8 = 23, 15, 15 - 8 = 7 and 15 degrees; the last entry repeats the
    // rest pose for the frame that only delivers the completion.
    const Quat expected[] = {start * swing, start, start * Quat::Inverse(swing), start, start};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            engine.Step(0.1);
        }
        EXPECT_LT(DegreesBetween(node.LocalRotation(), expected[i]), 1e-3f);
        EXPECT_EQ(completions, i == 4 ? 1 : 0);
    }
}

TEST_F(UIMotion, MaterialColoursChangeOnlyTheRenderersOwnInstance) {
    Material& shared = engine.Assets().Create<Material>();
    shared.SetMainColor({1.0f, 0.5f, 0.25f, 1.0f});
    SceneNode& other = engine.CreateNode("Other");
    // Both renderers start on one shared material, so a write that reached the shared one would
    // show on the other node as well.
    for (SceneNode* n : {&node, &other}) {
        n->AddScript<platform::MeshRenderer>().SetSharedMaterial(&shared);
    }
    engine.Step(0.25);
    VexmorTools::OpacityMaterial(node, 0.0f, 0.5f, 0.0f, {}, CountCalls());
    auto& renderer = *node.GetScript<platform::MeshRenderer>();
    // Only alpha moves, from 1 halfway to 0; the three colour channels keep the values copied from
    // the shared material.
    EXPECT_EQ(renderer.OwnMaterial()->MainColor(), Rgba(1.0f, 0.5f, 0.25f, 0.5f));
    engine.Step(0.25);
    engine.Step(0.25);
    EXPECT_EQ(renderer.OwnMaterial()->MainColor(), Rgba(1.0f, 0.5f, 0.25f, 0.0f));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(shared.MainColor(), Rgba(1.0f, 0.5f, 0.25f, 1.0f));
    // Checked before the other node gets its own motion below, which is what gives it an instance.
    EXPECT_FALSE(other.GetScript<platform::MeshRenderer>()->HasOwnMaterial());

    // The explicit black start replaces the material's colour, so halfway is 0.5 in each colour
    // channel, with alpha at 1 at both ends.
    VexmorTools::ColorMaterial(other, Rgba::Black, Rgba::White, 0.5f);
    EXPECT_EQ(other.GetScript<platform::MeshRenderer>()->OwnMaterial()->MainColor(),
              Rgba(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(UIMotion, FillGoesFromZeroToOneByDefault) {
    Image& image = node.AddScript<Image>();
    // Must have no influence: a motion from 0.3 would show 0.3 + 0.7 * 0.25 = 0.475 first, while
    // the expected first value is 0.25.
    image.SetFillAmount(0.3f);
    engine.Step(0.25);
    VexmorTools::FillImageUI(node, 1.0f, 0.0f, {}, CountCalls());
    // Quarters are exact in binary, so plain equality works. The fill is full in the fourth entry;
    // the fifth covers the completion frame.
    const float fills[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < std::size(fills); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            engine.Step(0.25);
        }
        EXPECT_EQ(image.FillAmount(), fills[i]);
    }
    EXPECT_EQ(completions, 1);
}

TEST_F(UIMotion, InterpDeliversInterpolatedStepsOnlyThenJustTheCompletion) {
    // The callback below holds this by reference, so it must live until the motion has ended.
    std::vector<float> values;
    engine.Step(0.3);
    VexmorTools::Interp([&](float v) { values.push_back(v); }, 0.0f, 10.0f, 1.0f, 0.0f,
                        &Easing::EaseOutSine, CountCalls());
    // With the 0.3 counted at the call, the motion sees 0.3, 0.6, 0.9 and 1.2 of its one second,
    // which makes four values.
    for (int i = 0; i < 3; ++i) {
        engine.Step(0.3);
    }
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(completions, 0);
    // Progress 0.3 is 27 degrees of the sine, about 4.54 out of 10.
    EXPECT_NEAR(values[0], 10.0f * std::sin(0.3f * platform::mathf::Pi * 0.5f), 1e-4f);
    EXPECT_LT(values[3], 10.0f) << "the overshooting step: sin past a quarter turn";
    // Progress is not clamped to 1 before the easing: 1.2 gives the sine of 108 degrees, about
    // 9.51. A receiver that needs exactly 10 must set it in the completion callback.
    EXPECT_NEAR(values[3], 10.0f * std::sin(1.2f * platform::mathf::Pi * 0.5f), 1e-4f);
    engine.Step(0.3);
    EXPECT_EQ(values.size(), 4u) << "the final frame does not deliver the end value";
    EXPECT_EQ(completions, 1);

    // The length equals one frame, so the time is used up at the call and the next step completes
    // it. The count goes on from the 1 above.
    VexmorTools::Interp({}, 0.0f, 1.0f, 0.3f, 0.0f, {}, CountCalls());
    engine.Step(0.3);
    EXPECT_EQ(completions, 2) << "without a value callback it runs as a timer";
}

TEST_F(UIMotion, GradientImageSpreadsItsKeysAndAppliesOneFramePerKeyAfterTheDelay) {
    Image& image = node.AddScript<Image>();
    engine.Step(0.25);
    VexmorTools::GradientImageUI(node, ThreeKeys(), 0.25f, CountCalls());
    engine.Step(0.25); // the delay ends: the first key
    engine.Step(0.25);
    engine.Step(0.25);
    // The second argument is a delay here, not a duration. The material appears on the fourth step
    // after the call, one for the delay more than the three the sprite needs below.
    EXPECT_FALSE(image.GetMaterial()) << "still one key short";
    EXPECT_EQ(completions, 0);
    engine.Step(0.25);
    ASSERT_TRUE(image.GetMaterial());
    // Unlike the timed motions above, the completion comes in the same frame as the result.
    EXPECT_EQ(completions, 1);
    const Material& material = *image.GetMaterial();
    // No type was passed, so this is the default kind of gradient.
    EXPECT_EQ(material.GetShader()->Name(), GradientShaders::kLinearAlpha);
    // Anchors depend on the number of keys and not on their times: 0 / 2, 1 / 2 and 2 / 2 instead
    // of 0, 0.2 and 0.9.
    EXPECT_EQ(material.GetFloatArray("_ColorAnchors"), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(material.GetColorArray("_Colors"),
              (std::vector<Rgba>{Rgba::Red, Rgba::Green, Rgba::Blue}));
    // Round brackets make five ones; braces would make a list of the two values 5 and 1.
    EXPECT_EQ(material.GetFloatArray("_Alphas"), (std::vector<float>(5, 1.0f)));
    EXPECT_EQ(material.GetFloatArray("_AlphaAnchors"),
              (std::vector<float>{0.0f, 0.3f, 0.5f, 0.7f, 1.0f}));
    EXPECT_EQ(material.GetInt("_ColorCount"), 3);
    EXPECT_EQ(material.GetInt("_AlphaCount"), 5);

    SceneNode& spriteNode = engine.CreateNode("Sprite");
    auto& sprite = spriteNode.AddScript<platform::SpriteRenderer>();
    VexmorTools::GradientImageUI(spriteNode, ThreeKeys(), 0.0f, {},
                                 VexmorTools::GradientUIType::Linear);
    // The check comes before the step, so the material must be missing at the call and after one
    // and two steps, and be there after the third.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(sprite.SharedMaterial());
        engine.Step(0.25);
    }
    ASSERT_TRUE(sprite.SharedMaterial());
    EXPECT_EQ(sprite.SharedMaterial()->GetShader()->Name(), GradientShaders::kLinear);
}

TEST_F(UIMotion, GradientMaterialCreatorReturnsAReadyMaterialAtOnce) {
    struct Case {
        const char* name;
        Gradient gradient;
        std::vector<float> anchors;
        std::vector<Rgba> colours;
    };
    // Placed at 0.7 so that the expected anchor 0 cannot come from the key's own time.
    const GradientColorKey one[] = {{Rgba::Yellow, 0.7f}};
    Gradient none;
    // Empties the gradient explicitly, so the case does not depend on what a default gradient
    // holds.
    none.SetKeys({}, {});
    // An even spread of i / (n - 1) has no value for a single key, so that key sits at 0. Without
    // keys the material falls back to one white key at 0, and the colour count stays at least 1.
    const Case cases[] = {
        {"three keys", ThreeKeys(), {0.0f, 0.5f, 1.0f}, {Rgba::Red, Rgba::Green, Rgba::Blue}},
        {"one key", Gradient(one, {}), {0.0f}, {Rgba::Yellow}},
        {"no key", none, {0.0f}, {Rgba::White}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto material = VexmorTools::GradientMaterialCreator(
            c.gradient, VexmorTools::GradientCreatorType::RadialAlpha);
        ASSERT_TRUE(material);
        EXPECT_EQ(material->GetShader()->Name(), GradientShaders::kRadialAlpha);
        EXPECT_EQ(material->GetFloatArray("_ColorAnchors"), c.anchors);
        EXPECT_EQ(material->GetColorArray("_Colors"), c.colours);
        EXPECT_EQ(material->GetInt("_ColorCount"), static_cast<int>(c.colours.size()));
        EXPECT_EQ(material->GetInt("_AlphaCount"), 5);
    }
    // The creator works without any routine, so the material can be used without stepping the
    // engine.
    EXPECT_EQ(engine.Routines().LiveCount(), 0u);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0u) << "the shaders are found";
}

TEST_F(UIMotion, GradientShadersAreRegisteredUnlessTheContentHasItsOwn) {
    // Has to come before RegisterAll, as the test is about a name that is already taken at that
    // point.
    platform::Shader& content =
        platform::ShaderRegistry::Current().Register(std::string(GradientShaders::kLinear));
    GradientShaders::RegisterAll();
    auto& registry = platform::ShaderRegistry::Current();
    // Compares addresses: an equal name alone would not show whether the entry had been replaced.
    EXPECT_EQ(registry.TryFind(GradientShaders::kLinear).Get(), &content);
    EXPECT_FALSE(content.DeclaresProperty("_Colors")) << "the content's shader is left as it is";
    for (std::string_view name : {GradientShaders::kLinearAlpha, GradientShaders::kRadialAlpha}) {
        SCOPED_TRACE(name);
        const auto shader = registry.TryFind(name);
        ASSERT_TRUE(shader);
        // These are the same six names whose values the material tests above read back.
        for (const char* property : {"_Colors", "_ColorAnchors", "_Alphas", "_AlphaAnchors",
                                     "_ColorCount", "_AlphaCount"}) {
            EXPECT_TRUE(shader->DeclaresProperty(property)) << property;
        }
    }
}

} // namespace
} // namespace motion_testing
