// `CharacterController`: moves a walking character by ray probes, for the small demo scenes only.
//
// The character is an upright body `height` tall around `center` (an offset from the node's
// position, not turned with it). Move(delta) moves the node: the horizontal part stops `radius`
// short of a collider straight ahead of the centre, the vertical part stops when the feet reach
// the ground (or the head a ceiling). Then a downward probe ray from the centre, of half the
// height plus `skinWidth`, tells IsGrounded: a collider within the skin width under the feet.
// Colliders on the character's own node and below it are never probed. Relies on the physics
// world and the scene's NodeScript.
#pragma once

#include "platform/math/vec3.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/node_script.h"

#include <cstdint>

namespace platform {

class CharacterController final : public NodeScript {
    TUFT_SCRIPT(CharacterController)
public:
    // Moves by the world offset `delta`, as far as the probes allow; updates IsGrounded.
    void Move(const Vec3& delta);
    // Whether the last Move (or probe) ended with ground within the skin width below the feet.
    bool IsGrounded() const { return m_grounded; }
    // Probes for ground without moving.
    bool ProbeGround();
    // The ground found by the last probe, when grounded.
    const RaycastHit& GroundHit() const { return m_ground; }

    float Height() const { return m_height; }
    void SetHeight(float height) { m_height = height; }
    float Radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }
    float SkinWidth() const { return m_skinWidth; }
    void SetSkinWidth(float width) { m_skinWidth = width; }
    const Vec3& Center() const { return m_center; }
    void SetCenter(const Vec3& center) { m_center = center; }
    std::uint32_t LayerMask() const { return m_layerMask; }
    void SetLayerMask(std::uint32_t mask) { m_layerMask = mask; }

    void VisitFields(FieldVisitor& visitor) override;

private:
    Vec3 WorldCenter() const;
    // The free length along a unit direction from the centre, up to `length`.
    float FreeLength(const Vec3& direction, float length);

    float m_height = 2.0f;
    float m_radius = 0.5f;
    float m_skinWidth = 0.08f;
    Vec3 m_center = Vec3::Zero;
    std::uint32_t m_layerMask = 0xffffffffu;
    bool m_grounded = false;
    RaycastHit m_ground;
};

} // namespace platform
