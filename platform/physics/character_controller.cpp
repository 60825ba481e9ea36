// The character controller's probe rays: ahead for walls, below for ground, above for ceilings.
#include "platform/physics/character_controller.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <algorithm>
#include <cmath>

namespace platform {

Vec3 CharacterController::WorldCenter() const {
    // The offset is added along the world axes; the node's rotation and scale do not affect it.
    return Node().Position() + m_center;
}

// A miss returns the whole probe length, so callers can subtract their margin the same way whether
// or not something was hit.
float CharacterController::FreeLength(const Vec3& direction, float length) {
    RaycastHit hit;
    if (PhysicsWorld::Current().RaycastIgnoring(Node(), WorldCenter(), direction, hit, length,
                                                m_layerMask)) {
        return hit.distance;
    }
    return length;
}

// Moves across first, then vertically from the new position, since each probe reads WorldCenter()
// afresh. The ground probe comes last so that the grounded state matches where the node ended up.
void CharacterController::Move(const Vec3& delta) {
    SceneNode& node = Node();
    const float halfHeight = std::fabs(m_height) * 0.5f;
    const float radius = std::fabs(m_radius);

    const Vec3 across{delta.x, 0.0f, delta.z};
    const float acrossLength = across.Magnitude();
    if (acrossLength > 0.0f) {
        const Vec3 way = across / acrossLength;
        // The ray starts at the centre, so it is lengthened by the radius and the radius is taken
        // off the result. With radius 0.5, a move of 2 and a wall 1.5 away, room is 1. A wall
        // closer than the radius makes room negative, which the clamp turns into no movement
        // rather than a push back.
        const float room = FreeLength(way, acrossLength + radius) - radius;
        node.SetPosition(node.Position() + way * std::clamp(room, 0.0f, acrossLength));
    }

    if (delta.y != 0.0f) {
        const float rise = std::fabs(delta.y);
        const Vec3 way = delta.y > 0.0f ? Vec3::Up : Vec3::Down;
        const float room = FreeLength(way, rise + halfHeight) - halfHeight;
        node.SetPosition(node.Position() + way * std::clamp(room, 0.0f, rise));
    }
    ProbeGround();
}

bool CharacterController::ProbeGround() {
    // A blocked fall stops with the ground about half the height below the centre; the skin width
    // extends the ray past that, so rounding does not lose the contact.
    const float reach = std::fabs(m_height) * 0.5f + std::fabs(m_skinWidth);
    RaycastHit hit;
    m_grounded = PhysicsWorld::Current().RaycastIgnoring(Node(), WorldCenter(), Vec3::Down, hit,
                                                         reach, m_layerMask);
    // A miss clears the stored hit, so no earlier ground contact lingers while airborne.
    m_ground = m_grounded ? hit : RaycastHit{};
    return m_grounded;
}

void CharacterController::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "height", m_height);
    Field(visitor, "radius", m_radius);
    Field(visitor, "skinWidth", m_skinWidth);
    Field(visitor, "center", m_center);
}

} // namespace platform
