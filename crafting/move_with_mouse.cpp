// The glide toward the pointer: plane depth first, then the target, then one eased step.
#include "crafting/move_with_mouse.h"

#include "crafting/pointer_ray.h"
#include "platform/camera/camera.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

#include <cmath>

namespace crafting {

void MoveWithMouse::OnFrame() {
    platform::Camera& camera = RequireMainCamera("MoveWithMouse");
    const platform::ScreenPoint pointer = GetEngine().InputNow().PointerPosition();
    // overrideTargetZ wins over overrideZ. The ray tests only the layer of the referenced object,
    // and a miss keeps the last depth found, so the glide goes on in the same plane.
    if (overrideTargetZ) {
        const platform::Ray ray = PointerRay(camera, GetEngine().InputNow());
        platform::RaycastHit hit;
        if (platform::PhysicsWorld::Current().Raycast(ray, hit, kProbeLength,
                                                      overrideTargetZValue->LayerBit())) {
            overrideZValue = hit.point.z;
        }
    } else if (!overrideZ) {
        // With neither override the node's present z is the plane.
        overrideZValue = Node().Position().z;
    }
    // The distance is measured along world z: a camera at z = -10 and a plane at 2 give 12. The
    // offset is added only afterwards and does not change this depth.
    const float depth = std::abs(camera.Node().Position().z - overrideZValue);
    const platform::Vec3 world =
        camera.ScreenToWorldPoint(platform::Vec3(pointer.x, pointer.y, depth));
    const platform::Vec3 target(world.x + offset.x, world.y + offset.y, overrideZValue + offset.z);
    // A speed of 5 over 0.02 s covers a tenth of the remaining gap. Over 0.5 s it would be 2.5,
    // and the clamp to 1 makes the node land on the target, since LerpUnclamped itself would
    // overshoot.
    const float step = platform::mathf::Clamp01(speedMove * GetEngine().Time().DeltaTime());
    Node().SetPosition(platform::Vec3::LerpUnclamped(Node().Position(), target, step));
}

void MoveWithMouse::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "speedMove", speedMove);
    Field(visitor, "offset", offset);
    Field(visitor, "overrideZ", overrideZ);
    Field(visitor, "overrideZValue", overrideZValue);
    Field(visitor, "overrideTargetZ", overrideTargetZ);
    Field(visitor, "overrideTargetZValue", overrideTargetZValue);
}

} // namespace crafting
