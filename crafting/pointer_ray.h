// The ray every pointer tool of the crafting scene casts: from a camera through the pointer's
// current screen position. One place, so that the needle, the deformations, the followers and the
// piece drag all aim through exactly the same point. Relies on the engine's camera conversions and
// input snapshot.
#pragma once

#include "platform/camera/camera.h"
#include "platform/input/input_state.h"
#include "platform/math/vec2.h"
#include "platform/physics/ray.h"

#include <string_view>

namespace crafting {

// The ray from `camera` through the pointer's position in `input` (screen depth 0).
platform::Ray PointerRay(const platform::Camera& camera, const platform::InputState& input);

// The ray from `camera` through a screen point in pixels (screen depth 0), for a pointer position
// handed over by the UI's events.
platform::Ray ScreenRay(const platform::Camera& camera, platform::Vec2 screen);

// The engine's main camera; the engine's missing-reference error naming `user` when there is none.
platform::Camera& RequireMainCamera(std::string_view user);

} // namespace crafting
