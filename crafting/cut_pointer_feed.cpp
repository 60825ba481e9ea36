/*
 * Turns a held pointer into at most one trim measurement per frame. The press test, the camera ray
 * and the layer-masked cast each have to succeed in turn before the hit's world point reaches one
 * of the two measuring methods.
 */
#include "crafting/cut_pointer_feed.h"

#include "crafting/pointer_ray.h"
#include "gameflow/camera_manager.h"
#include "gameflow/input_manager.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

namespace crafting {

void CutPointerFeed::OnFrame() {
    if (!gameflow::InputManager::Instance()->IsInputDown()) {
        return;
    }
    const platform::Ray ray =
        PointerRay(*gameflow::CameraManager::Instance()->GameCamera, GetEngine().InputNow());
    platform::RaycastHit hit;
    // The cast to unsigned keeps the bit pattern, so an authored mask of -1 selects all 32 layers.
    if (!platform::PhysicsWorld::Current().Raycast(ray, hit, platform::mathf::Infinity,
                                                   static_cast<std::uint32_t>(m_Layer))) {
        return;
    }
    if (m_Spatial) {
        m_Cut->Cutting2(hit.point);
    } else {
        m_Cut->Cutting(hit.point);
    }
}

void CutPointerFeed::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "m_Cut", m_Cut);
    Field(visitor, "m_Layer", m_Layer);
    Field(visitor, "m_Spatial", m_Spatial);
}

} // namespace crafting
