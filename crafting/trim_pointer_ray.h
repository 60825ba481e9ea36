// The trimming tools' view of the pointer: the ray from the game camera through the pointer and
// its closest hit on the given layers. Relies on the camera rig's game camera, the engine's input
// snapshot and the physics world.
#pragma once

#include "platform/physics/raycast_hit.h"

#include <cstdint>

namespace crafting {

// The closest hit, on a layer of `layerMask`, of the ray from the game camera through the pointer;
// false when it hits nothing. Throws the engine's missing-reference error without a game camera.
bool TrimPointerHit(std::uint32_t layerMask, platform::RaycastHit& hit);

} // namespace crafting
