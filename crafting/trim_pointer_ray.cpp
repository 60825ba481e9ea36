/*
 * Turns the current pointer position into a ray through the game camera and casts it with no
 * distance limit, so layerMask alone narrows what can be hit; read hit only when the result is
 * true.
 */
#include "crafting/trim_pointer_ray.h"

#include "gameflow/camera_manager.h"
#include "platform/camera/camera.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"

namespace crafting {

bool TrimPointerHit(std::uint32_t layerMask, platform::RaycastHit& hit) {
    const platform::ScreenPoint pointer = platform::Engine::Current().InputNow().PointerPosition();
    const platform::Ray ray = gameflow::CameraManager::Instance()->GameCamera->ScreenPointToRay(
        platform::Vec3(pointer.x, pointer.y, 0.0f));
    return platform::PhysicsWorld::Current().Raycast(ray, hit, platform::mathf::Infinity,
                                                     layerMask);
}

} // namespace crafting
