// The world's membership lists, its ray casts and its physics step.
#include "platform/physics/physics_world.h"

#include "platform/physics/collider.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/scene_node.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

template <class T>
void AddOnce(std::vector<Handle<T>>& list, T& item) {
    if (std::find(list.begin(), list.end(), Handle<T>(&item)) == list.end()) {
        list.emplace_back(&item);
    }
}

// Removes `item`, and any entry whose object is gone, keeping the order of the rest.
template <class T>
void RemoveAndPrune(std::vector<Handle<T>>& list, const T& item) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Handle<T>& h) {
                                  const T* p = h.Get();
                                  return p == nullptr || p == &item;
                              }),
               list.end());
}

} // namespace

PhysicsWorld& PhysicsWorld::Current() {
    std::unique_ptr<PhysicsWorld>& slot = s_world.Get();
    if (!slot) {
        slot = std::make_unique<PhysicsWorld>(Engine::Current());
    }
    return *slot;
}

PhysicsWorld* PhysicsWorld::Existing() {
    if (!Engine::HasCurrent()) {
        return nullptr;
    }
    return s_world.Get().get();
}

// The engine keeps the pointer for as long as it runs frames; the world is one of its locals and
// goes only with the engine, so it never needs to take itself out.
PhysicsWorld::PhysicsWorld(Engine& engine) {
    engine.AddFrameSystem(this);
}

void PhysicsWorld::Add(Collider& collider) {
    AddOnce(m_colliders, collider);
}
void PhysicsWorld::Remove(Collider& collider) {
    RemoveAndPrune(m_colliders, collider);
}
void PhysicsWorld::Add(RigidBody& body) {
    AddOnce(m_bodies, body);
}
void PhysicsWorld::Remove(RigidBody& body) {
    RemoveAndPrune(m_bodies, body);
}
void PhysicsWorld::Add(ConstantForce& force) {
    AddOnce(m_forces, force);
}
void PhysicsWorld::Remove(ConstantForce& force) {
    RemoveAndPrune(m_forces, force);
}
void PhysicsWorld::Add(WheelCollider& wheel) {
    AddOnce(m_wheels, wheel);
}
void PhysicsWorld::Remove(WheelCollider& wheel) {
    RemoveAndPrune(m_wheels, wheel);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                           float maxDistance, std::uint32_t layerMask) {
    return Cast(nullptr, origin, direction, hit, maxDistance, layerMask);
}

bool PhysicsWorld::RaycastIgnoring(const SceneNode& ignored, const Vec3& origin,
                                   const Vec3& direction, RaycastHit& hit, float maxDistance,
                                   std::uint32_t layerMask) {
    return Cast(&ignored, origin, direction, hit, maxDistance, layerMask);
}

bool PhysicsWorld::Cast(const SceneNode* ignored, const Vec3& origin, const Vec3& direction,
                        RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    const float length = direction.Magnitude();
    if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) {
        return false;
    }
    const Ray ray{origin, direction / length};
    bool found = false;
    float closest = maxDistance;
    RaycastHit candidate;
    for (const Handle<Collider>& handle : m_colliders) {
        Collider* collider = handle.Get();
        if (collider == nullptr || !collider->IsActiveAndEnabled()) {
            continue;
        }
        SceneNode& node = collider->Node();
        if ((layerMask & node.LayerBit()) == 0) {
            continue;
        }
        if (ignored != nullptr && (&node == ignored || node.IsDescendantOf(*ignored))) {
            continue;
        }
        if (collider->CastRay(ray, closest, candidate) &&
            (!found || candidate.distance < closest)) {
            candidate.collider = handle;
            candidate.node = Handle<SceneNode>(&node);
            hit = candidate;
            closest = candidate.distance;
            found = true;
        }
        candidate = RaycastHit{};
    }
    return found;
}

void PhysicsWorld::BeforePhysicsStep(float fixedStep) {
    // Nothing below calls game code or changes membership, so the lists are walked as they are
    // (no copy per step); an entry whose object is gone is skipped.
    for (const Handle<WheelCollider>& wheel : m_wheels) {
        if (WheelCollider* w = wheel.Get()) {
            w->Step(fixedStep);
        }
    }
    for (const Handle<ConstantForce>& force : m_forces) {
        if (ConstantForce* f = force.Get()) {
            f->Apply();
        }
    }
    for (const Handle<RigidBody>& body : m_bodies) {
        if (RigidBody* b = body.Get()) {
            b->Integrate(fixedStep, m_gravity);
        }
    }
}

} // namespace platform
