// Cameras: screen points to rays and world points and back for both projections, the aspect from
// the input screen, and which camera is the main one.
#include "platform/camera/camera.h"
#include "platform/input/scripted_source.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"

#include <cmath>
#include <gtest/gtest.h>

namespace platform::testing {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class Cameras : public ::testing::Test {
protected:
    Cameras() { engine.SetConsoleLogging(false); }

    // A camera away from the origin, turned, on the default 1080 x 1920 screen.
    Camera& Turned(bool orthographic) {
        SceneNode& node = engine.CreateNode("camera");
        node.SetPosition({2, 3, -10});
        node.SetEulerAngles({15, -30, 5});
        auto& camera = node.AddScript<Camera>();
        camera.SetOrthographic(orthographic);
        return camera;
    }

    Engine engine;
};

class Projection : public Cameras, public ::testing::WithParamInterface<bool> {};

TEST_P(Projection, ScreenAndWorldPointsRoundTrip) {
    const Camera& camera = Turned(GetParam());
    const Vec3 screenPoints[] = {
        {540, 960, 5}, {0, 0, 1}, {1080, 1920, 50}, {100, 1700, 0.3f}, {900, 200, 12}};
    for (const Vec3& screen : screenPoints) {
        const Vec3 world = camera.ScreenToWorldPoint(screen);
        ExpectNear(camera.WorldToScreenPoint(world), screen, 2e-3f * (1.0f + screen.z));
        // The point lies at its depth along the camera's forward axis.
        EXPECT_NEAR(Vec3::Dot(world - camera.Node().Position(), camera.Node().Forward()), screen.z,
                    1e-4f * (1.0f + screen.z));
    }
}

TEST_P(Projection, RaysStartOnTheNearPlaneAndPassThroughThePixelAtEveryDepth) {
    const Camera& camera = Turned(GetParam());
    const Vec3 pixels[] = {{540, 960, 0}, {10, 30, 0}, {1000, 1800, 0}};
    for (const Vec3& pixel : pixels) {
        const Ray ray = camera.ScreenPointToRay(pixel);
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-6f);
        ExpectNear(camera.WorldToScreenPoint(ray.origin), {pixel.x, pixel.y, 0.3f}, 0.02f);
        for (float distance : {1.0f, 20.0f}) {
            const Vec3 screen = camera.WorldToScreenPoint(ray.GetPoint(distance));
            EXPECT_NEAR(screen.x, pixel.x, 0.05f);
            EXPECT_NEAR(screen.y, pixel.y, 0.05f);
        }
        if (GetParam()) {
            ExpectNear(ray.direction, camera.Node().Forward(), 1e-6f);
        }
    }
    // The centre pixel looks straight ahead.
    ExpectNear(camera.ScreenPointToRay({540, 960, 0}).direction, camera.Node().Forward(), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, Projection, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Orthographic" : "Perspective";
                         });

TEST_F(Cameras, FieldOfViewAndOrthographicSizeSpanTheScreenHeight) {
    SceneNode& node = engine.CreateNode("camera");
    auto& camera = node.AddScript<Camera>();
    camera.SetFieldOfView(90.0f); // at depth 4 the screen is 8 tall
    struct Case {
        bool orthographic;
        Vec3 world;
        Vec3 screen;
    };
    // 1080 x 1920 screen: aspect 0.5625. Orthographic size 5: the screen is 10 tall, 5.625 wide.
    const Case cases[] = {
        {false, {0, 0, 4}, {540, 960, 4}},
        {false, {0, 4, 4}, {540, 1920, 4}},
        {false, {-2.25f, -4, 4}, {0, 0, 4}},
        {true, {0, 5, 7}, {540, 1920, 7}},
        {true, {2.8125f, -5, 1}, {1080, 0, 1}},
        {false, {0, 0, -4}, {540, 960, -4}}, // behind: negative depth
    };
    for (const Case& c : cases) {
        camera.SetOrthographic(c.orthographic);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 1e-3f);
    }
}

TEST_F(Cameras, AspectFollowsTheInputScreen) {
    ScriptedSource input;
    engine.GetInput().AttachSource(&input);
    auto& camera = engine.CreateNode("camera").AddScript<Camera>();
    EXPECT_FLOAT_EQ(camera.Aspect(), 1080.0f / 1920.0f);
    input.SetScreen(ScreenInfo::Whole({2000, 1000}));
    engine.Step(0.016);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    EXPECT_EQ(camera.PixelWidth(), 2000);
    // The screen's right edge at depth 1 of a 60 degree camera is tan(30°) × aspect across.
    const float edge = std::tan(30.0f * mathf::Deg2Rad) * 2.0f;
    EXPECT_NEAR(camera.WorldToScreenPoint({edge, 0, 1}).x, 2000.0f, 1e-2f);
    engine.GetInput().AttachSource(nullptr);
}

TEST_F(Cameras, MainIsTheFirstEnabledCameraTaggedMainCameraInSceneOrder) {
    EXPECT_EQ(Camera::Main(), nullptr);
    SceneNode& untagged = engine.CreateNode("untagged");
    untagged.AddScript<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);

    SceneNode& second = engine.CreateNode("second");
    SceneNode& first = engine.CreateNode("first");
    Camera& late = second.AddScript<Camera>(); // enabled first
    Camera& early = first.AddScript<Camera>();
    second.SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &late);
    first.SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &late);
    // Both tagged: scene order decides, not the order they were enabled in.
    second.SetParent(&engine.CreateNode("tail")); // now after "first"
    EXPECT_EQ(Camera::Main(), &early);

    early.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &late);
    second.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    early.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &early);
    engine.DestroyImmediate(first);
    EXPECT_EQ(Camera::Main(), nullptr);
}

} // namespace
} // namespace platform::testing
