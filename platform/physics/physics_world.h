// `PhysicsWorld`: the physics of one engine - its colliders, gravity, closest-hit ray casts, and
// the stepping of the small movement bodies (rigid bodies, constant forces, wheels).
//
// Each engine has its own world, made on first use and hooked into the engine's frame as a frame
// system: before every physics step it advances wheels, forces and bodies, in that order. Scripts
// reach it through `PhysicsWorld::Current()` or the `Physics` facade. Components enter the world in
// their OnEnabled and leave it in their OnDisabled. The world keeps handles, not pointers, and
// lives as long as its engine; it never calls back into game code.
//
// Ray casts test every collider in turn (the demo scenes have tens of them; a mesh collider's own
// hierarchy does the heavy lifting). Relies on the scene (Engine, FrameSystem, EngineLocal),
// collider.h and raycast_hit.h.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/mathf.h"
#include "platform/math/vec3.h"
#include "platform/physics/ray.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/engine.h"
#include "platform/scene/engine_local.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Collider;
class ConstantForce;
class RigidBody;
class SceneNode;
class WheelCollider;

class PhysicsWorld final : public FrameSystem {
public:
    // Every layer: a bit per layer, tested as `mask & node.LayerBit()`.
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    // The current engine's world, made and hooked into its frame on first use.
    static PhysicsWorld& Current();
    // The current engine's world if it was made, else nullptr (for leaving it without making it).
    static PhysicsWorld* Existing();

    explicit PhysicsWorld(Engine& engine);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const Vec3& Gravity() const { return m_gravity; }
    void SetGravity(const Vec3& gravity) { m_gravity = gravity; }

    // The closest collider hit by the ray from `origin` along `direction` (normalised here; a zero
    // or non-finite one hits nothing) within `maxDistance` (a hit exactly at it counts; a negative
    // or NaN length hits nothing), on a layer of `layerMask`. Writes `hit` only on a hit. Of two
    // colliders hit at the same distance, the one that entered the world first is reported. A ray
    // that starts inside a box or sphere passes through it unreported; mesh faces are hit from
    // either side.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                 float maxDistance = mathf::Infinity, std::uint32_t layerMask = kAllLayers);
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = mathf::Infinity,
                 std::uint32_t layerMask = kAllLayers) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
    }
    // The same, skipping colliders on `ignored` and its descendants: how a body probes around
    // itself.
    bool RaycastIgnoring(const SceneNode& ignored, const Vec3& origin, const Vec3& direction,
                         RaycastHit& hit, float maxDistance = mathf::Infinity,
                         std::uint32_t layerMask = kAllLayers);

    std::size_t ColliderCount() const { return m_colliders.size(); }
    std::size_t BodyCount() const { return m_bodies.size(); }

    // Entering and leaving the world; components call these from their enable hooks.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Add(ConstantForce& force);
    void Remove(ConstantForce& force);
    void Add(WheelCollider& wheel);
    void Remove(WheelCollider& wheel);

    void BeforePhysicsStep(float fixedStep) override;

private:
    bool Cast(const SceneNode* ignored, const Vec3& origin, const Vec3& direction, RaycastHit& hit,
              float maxDistance, std::uint32_t layerMask);

    static inline EngineLocal<std::unique_ptr<PhysicsWorld>> s_world;

    Vec3 m_gravity = kDefaultGravity;
    std::vector<Handle<Collider>> m_colliders;
    std::vector<Handle<RigidBody>> m_bodies;
    std::vector<Handle<ConstantForce>> m_forces;
    std::vector<Handle<WheelCollider>> m_wheels;
};

// The static facade scripts call: the current engine's world.
class Physics {
public:
    static constexpr std::uint32_t kAllLayers = PhysicsWorld::kAllLayers;

    static Vec3 Gravity() { return PhysicsWorld::Current().Gravity(); }
    static void SetGravity(const Vec3& gravity) { PhysicsWorld::Current().SetGravity(gravity); }
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = mathf::Infinity, std::uint32_t layerMask = kAllLayers) {
        return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, layerMask);
    }
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = mathf::Infinity,
                        std::uint32_t layerMask = kAllLayers) {
        return PhysicsWorld::Current().Raycast(ray, hit, maxDistance, layerMask);
    }
};

} // namespace platform
