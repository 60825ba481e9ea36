/*
 * Each frame is a chain of early exits: without a held press, or with no surface on the layer
 * under the pointer, the node keeps its place. Otherwise the hit point, raised along world y,
 * becomes the target of one easing step. The node's own position is the only state carried from
 * frame to frame.
 */
#include "crafting/surface_follow.h"

#include "crafting/pointer_ray.h"
#include "gameflow/camera_manager.h"
#include "gameflow/input_manager.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace crafting {

void SurfaceFollow::OnFrame() {
    if (!gameflow::InputManager::Instance()->IsInputDown()) {
        return;
    }
    const platform::Ray ray =
        PointerRay(*gameflow::CameraManager::Instance()->GameCamera, GetEngine().InputNow());
    platform::RaycastHit hit;
    if (!platform::PhysicsWorld::Current().Raycast(ray, hit, platform::mathf::Infinity,
                                                   static_cast<std::uint32_t>(m_Layer))) {
        return;
    }
    const platform::Vec3 target = hit.point + platform::Vec3(0.0f, height, 0.0f);
    // The share of the remaining gap covered this frame: a rate of 20 over a 0.02 s frame gives
    // 0.4. The interpolation itself is unclamped, so without this clamp a frame longer than 0.05 s
    // would overshoot.
    const float step = platform::mathf::Clamp01(speedMove * GetEngine().Time().DeltaTime());
    Node().SetPosition(platform::Vec3::LerpUnclamped(Node().Position(), target, step));
}

void SurfaceFollow::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "speedMove", speedMove);
    Field(visitor, "m_Layer", m_Layer);
    Field(visitor, "height", height);
}

} // namespace crafting
