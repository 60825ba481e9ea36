// Ray casts through the physics world: boxes, spheres and meshes in their nodes' placements,
// layer masks, lengths, the nearest of several, rays from inside, and colliders that leave the
// world when disabled.
#include "platform/log/log.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"

#include <cmath>
#include <gtest/gtest.h>

namespace platform::testing {
namespace {

constexpr float kTolerance = 1e-5f;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class Raycasts : public ::testing::Test {
protected:
    Raycasts() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
    }

    BoxCollider& Box(const char* name, Vec3 position, int layer = 0) {
        SceneNode& node = engine.CreateNode(name);
        node.SetPosition(position);
        node.SetLayer(layer);
        return node.AddScript<BoxCollider>();
    }

    // A unit square in the node's xz plane, facing up, with uv running with x and z.
    Mesh& Quad() {
        Mesh& mesh = engine.Assets().Create<Mesh>("quad");
        mesh.SetVertices(std::vector<Vec3>{
            {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}});
        mesh.SetTriangles({0, 1, 2, 0, 2, 3});
        mesh.SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        return mesh;
    }

    MeshCollider& MeshAt(Mesh& mesh, Vec3 position) {
        SceneNode& node = engine.CreateNode("mesh");
        node.SetPosition(position);
        auto& collider = node.AddScript<MeshCollider>();
        collider.SetSharedMesh(Handle<Mesh>(&mesh));
        return collider;
    }

    LogCapture log;
    Engine engine;
};

TEST_F(Raycasts, LengthsMasksAndTheNearestOfSeveral) {
    // Unit boxes whose near faces are at z = 4.5 (layer 0) and z = 9.5 (layer 3).
    BoxCollider& nearBox = Box("near", {0, 0, 5});
    BoxCollider& farBox = Box("far", {0, 0, 10}, 3);
    struct Case {
        const char* name;
        float maxDistance;
        std::uint32_t mask;
        const BoxCollider* expected;
        float distance;
    };
    const Case cases[] = {
        {"nearest of two", mathf::Infinity, PhysicsWorld::kAllLayers, &nearBox, 4.5f},
        {"exactly at the limit", 4.5f, PhysicsWorld::kAllLayers, &nearBox, 4.5f},
        {"just short", 4.4999f, PhysicsWorld::kAllLayers, nullptr, 0},
        {"mask skips the near one", mathf::Infinity, 1u << 3, &farBox, 9.5f},
        {"mask skips both", mathf::Infinity, 1u << 5, nullptr, 0},
        {"far one beyond the limit", 9.0f, 1u << 3, nullptr, 0},
        {"negative length", -1.0f, PhysicsWorld::kAllLayers, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast(Vec3::Zero, Vec3::Forward, hit, c.maxDistance, c.mask);
        ASSERT_EQ(found, c.expected != nullptr) << c.name;
        if (found) {
            EXPECT_EQ(hit.collider.Get(), c.expected) << c.name;
            EXPECT_EQ(hit.node.Get(), &c.expected->Node()) << c.name;
            EXPECT_FLOAT_EQ(hit.distance, c.distance) << c.name;
            ExpectNear(hit.point, {0, 0, c.distance});
            ExpectNear(hit.normal, Vec3::Back);
            EXPECT_EQ(hit.triangleIndex, -1);
            EXPECT_EQ(hit.textureCoord, Vec2::Zero);
        }
    }
}

TEST_F(Raycasts, AColliderCastAloneIgnoresTheOthersAndItsLayer) {
    Box("near", {0, 0, 5});
    BoxCollider& far = Box("far", {0, 0, 10}, 7);
    const Ray ray{Vec3::Zero, Vec3(0, 0, 3)}; // normalised by the cast
    RaycastHit hit;
    ASSERT_TRUE(far.Raycast(ray, hit));
    EXPECT_EQ(hit.collider.Get(), &far);
    EXPECT_FLOAT_EQ(hit.distance, 9.5f);
    EXPECT_TRUE(far.Raycast(ray, hit, 9.5f));
    EXPECT_FALSE(far.Raycast(ray, hit, 9.0f));
    far.SetEnabled(false);
    EXPECT_FALSE(far.Raycast(ray, hit));
}

TEST_F(Raycasts, ARayFromInsideAConvexColliderDoesNotHitIt) {
    Box("around", {0, 0, 0}).SetSize({4, 4, 4});
    SceneNode& ball = engine.CreateNode("ball");
    ball.SetPosition({0, 0, 1});
    ball.AddScript<SphereCollider>().SetRadius(0.5f);
    BoxCollider& beyond = Box("beyond", {0, 0, 10});

    RaycastHit hit;
    // From inside the big box and the ball: both are skipped, the box beyond is hit.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, 1), Vec3::Forward, hit));
    EXPECT_EQ(hit.collider.Get(), &beyond);
    EXPECT_FLOAT_EQ(hit.distance, 8.5f);
    // From outside, the big box is what the ray meets first.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, -5), Vec3::Forward, hit));
    EXPECT_EQ(hit.node->Name(), "around");
    EXPECT_FLOAT_EQ(hit.distance, 3.0f);
}

TEST_F(Raycasts, CollidersFollowTheirNodesPlacement) {
    // A box turned 90 degrees about y and scaled: its local x (size 1, scale 4) now lies along
    // world z, so its near face is 2 in front of its centre.
    BoxCollider& box = Box("box", {0, 0, 10});
    box.Node().SetEulerAngles({0, 90, 0});
    box.Node().SetLocalScale({4, 1, 1});
    // A sphere of radius 0.5 on a node scaled by (1, 3, 1): the world radius is 1.5.
    SceneNode& ball = engine.CreateNode("ball");
    ball.SetPosition({5, 0, 0});
    ball.SetLocalScale({1, 3, 1});
    ball.AddScript<SphereCollider>().SetCenter({0, 0.5f, 0}); // centre at y = 1.5 in the world

    struct Case {
        Vec3 origin;
        Vec3 direction;
        const char* node;
        float distance;
        Vec3 normal;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, "box", 8.0f, {0, 0, -1}},
        {{0, 0, 20}, {0, 0, -2}, "box", 8.0f, {0, 0, 1}}, // an unnormalised direction
        {{0, 0.6f, 0}, {0, 0, 1}, nullptr, 0, {}},        // above the box
        {{0, 1.5f, 0}, {1, 0, 0}, "ball", 3.5f, {-1, 0, 0}},
        {{5, 10, 0}, {0, -1, 0}, "ball", 7.0f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, hit);
        ASSERT_EQ(found, c.node != nullptr);
        if (found) {
            EXPECT_EQ(hit.node->Name(), c.node);
            EXPECT_NEAR(hit.distance, c.distance, kTolerance);
            ExpectNear(hit.point, c.origin + c.direction.Normalized() * c.distance);
            ExpectNear(hit.normal, c.normal);
        }
    }
}

TEST_F(Raycasts, InactiveDisabledAndDestroyedCollidersAreNotHit) {
    BoxCollider& box = Box("box", {0, 0, 5});
    RaycastHit hit;
    const auto hits = [&] { return Physics::Raycast(Vec3::Zero, Vec3::Forward, hit); };
    ASSERT_TRUE(hits());

    box.SetEnabled(false);
    EXPECT_FALSE(hits());
    box.SetEnabled(true);
    EXPECT_TRUE(hits());

    box.Node().SetActive(false);
    EXPECT_FALSE(hits());
    box.Node().SetActive(true);
    EXPECT_TRUE(hits());

    SceneNode& parent = engine.CreateNode("parent");
    box.Node().SetParent(&parent);
    parent.SetActive(false);
    EXPECT_FALSE(hits());
    parent.SetActive(true);
    EXPECT_TRUE(hits());

    engine.DestroyImmediate(parent);
    EXPECT_FALSE(hits());
    EXPECT_EQ(PhysicsWorld::Current().ColliderCount(), 0u);
}

TEST_F(Raycasts, MeshHitsReportTriangleTextureCoordinateAndWorldDistance) {
    Mesh& quad = Quad();
    MeshCollider& collider = MeshAt(quad, {0, 0, 0});
    // Scaled by 2 and lifted: the quad spans x, z in [-1, 1] at y = 1.
    collider.Node().SetLocalScale({2, 2, 2});
    collider.Node().SetPosition({0, 1, 0});

    struct Case {
        Vec3 origin;
        int triangle;
        Vec2 uv;
    };
    const Case cases[] = {
        {{-0.5f, 5, 0.5f}, 0, {0.25f, 0.75f}},
        {{0.5f, 5, -0.5f}, 1, {0.75f, 0.25f}},
        {{0.0f, 5, 0.0f}, -2, {0.5f, 0.5f}}, // on the shared diagonal: either triangle
        {{1.5f, 5, 0.0f}, -1, {}},           // beside it
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, Vec3::Down, hit);
        ASSERT_EQ(found, c.triangle != -1);
        if (!found) {
            continue;
        }
        EXPECT_EQ(hit.collider.Get(), &collider);
        EXPECT_FLOAT_EQ(hit.distance, 4.0f);
        ExpectNear(hit.point, {c.origin.x, 1, c.origin.z});
        ExpectNear(hit.normal, Vec3::Up);
        if (c.triangle >= 0) {
            EXPECT_EQ(hit.triangleIndex, c.triangle);
        } else {
            EXPECT_TRUE(hit.triangleIndex == 0 || hit.triangleIndex == 1);
        }
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, kTolerance);
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, kTolerance);
    }

    // From below the normal faces the ray; a mesh without uv reports (0, 0).
    quad.SetUv({});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(-0.5f, -3, 0.5f), Vec3::Up, hit));
    ExpectNear(hit.normal, Vec3::Down);
    EXPECT_EQ(hit.textureCoord, Vec2::Zero);
}

TEST_F(Raycasts, MeshColliderRefitsForMovedVerticesAndRebuildsForNewTopologyOrMesh) {
    Mesh& quad = Quad();
    MeshCollider& collider = MeshAt(quad, {0, 0, 0});
    RaycastHit hit;
    const auto castAt = [&](float x) {
        return Physics::Raycast(Vec3(x, 5, 0.1f), Vec3::Down, hit) ? hit.distance : -1.0f;
    };
    EXPECT_FLOAT_EQ(castAt(0.2f), 5.0f);
    EXPECT_EQ(collider.BuildCount(), 1u);

    // The same mesh assigned again each frame, unchanged: nothing is redone.
    for (int frame = 0; frame < 3; ++frame) {
        collider.SetSharedMesh(Handle<Mesh>(&quad));
        castAt(0.2f);
    }
    EXPECT_EQ(collider.BuildCount(), 1u);
    EXPECT_EQ(collider.RefitCount(), 0u);

    // Deformed (raised by 2, stretched to x = 3): refitted, and hits follow the moved surface.
    std::vector<Vec3> moved = quad.Vertices();
    for (Vec3& v : moved) {
        v.y += 2.0f;
        v.x *= 6.0f;
    }
    quad.SetVertices(moved);
    collider.SetSharedMesh(Handle<Mesh>(&quad));
    EXPECT_FLOAT_EQ(castAt(2.5f), 3.0f);
    EXPECT_EQ(collider.BuildCount(), 1u);
    EXPECT_EQ(collider.RefitCount(), 1u);

    // New triangles (only the first one stays): rebuilt.
    quad.SetTriangles({0, 1, 2});
    EXPECT_FLOAT_EQ(castAt(-2.5f), 3.0f);
    EXPECT_FLOAT_EQ(castAt(2.5f), -1.0f);
    EXPECT_EQ(collider.BuildCount(), 2u);

    // Another mesh: rebuilt from it.
    Mesh& other = Quad();
    collider.SetSharedMesh(Handle<Mesh>(&other));
    EXPECT_FLOAT_EQ(castAt(0.2f), 5.0f);
    EXPECT_EQ(collider.BuildCount(), 3u);

    // A destroyed mesh leaves nothing to hit.
    engine.Assets().Destroy(other);
    EXPECT_FLOAT_EQ(castAt(0.2f), -1.0f);
}

TEST_F(Raycasts, MeshColliderWithoutAMeshUsesTheNodesMeshHolder) {
    Mesh& quad = Quad();
    SceneNode& node = engine.CreateNode("holder");
    node.AddScript<MeshHolder>().SetSharedMesh(Handle<Mesh>(&quad));
    node.AddScript<MeshCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0.2f, 2, 0.1f), Vec3::Down, hit));
    EXPECT_FLOAT_EQ(hit.distance, 2.0f);
}

TEST_F(Raycasts, ZeroOrNonFiniteDirectionsHitNothing) {
    Box("box", {0, 0, 5});
    const Vec3 directions[] = {Vec3::Zero, Vec3(0, 0, std::nanf("")), Vec3(0, 0, mathf::Infinity)};
    for (const Vec3& d : directions) {
        RaycastHit hit;
        EXPECT_FALSE(Physics::Raycast(Vec3::Zero, d, hit));
    }
}

TEST_F(Raycasts, GravityIsAWorldSettingOfEachEngine) {
    EXPECT_EQ(Physics::Gravity(), Vec3(0, -9.81f, 0));
    Physics::SetGravity({0, -1, 0});
    EXPECT_EQ(PhysicsWorld::Current().Gravity(), Vec3(0, -1, 0));
    {
        Engine fresh;
        fresh.SetConsoleLogging(false);
        EXPECT_EQ(Physics::Gravity(), PhysicsWorld::kDefaultGravity);
    }
    EXPECT_EQ(Physics::Gravity(), Vec3(0, -1, 0));
}

} // namespace
} // namespace platform::testing
