// Where on the screen a player would touch things: the centre of a UI element when a touch there
// reaches it, and points where a touch lands on the creature. Read from the scene as it was last
// drawn (rectangle transforms, the UI's hit testing, the main camera and the physics world's ray
// casts); nothing here changes the game. Shared by the bot and the browser page's state hook.
#pragma once

#include "platform/math/vec2.h"
#include "platform/media/sprite.h"
#include "platform/mesh/bounds.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tuft::autoplay {

// The creature's collider carries this tag: pieces drop only onto it.
inline constexpr std::string_view kCreatureTag = "Player";

// The element's rectangle in screen pixels (origin bottom left), while it is active and has one.
std::optional<platform::Rect> ScreenRectOf(const platform::SceneNode& element);

// The centre of the element's rectangle, when that point is on the screen and a touch there
// reaches the element (or something inside it) rather than another element drawn above it.
std::optional<platform::Vec2> TouchPointOf(platform::Engine& engine,
                                           const platform::SceneNode& element);

// The screen box (pixels, origin bottom left) of a world-space box as the main camera shows it:
// the bounds of its eight corners; nullopt when a corner lies behind the camera.
std::optional<platform::Rect> ScreenBoxOf(const platform::Bounds& world);

// A touch at `point` lands on the creature: the main camera's ray through it hits, within
// `maxDistance` and on the layers of `layerMask`, a collider whose node carries kCreatureTag, and
// no UI lies under the point.
bool TouchesCreature(platform::Engine& engine, platform::Vec2 point, std::uint32_t layerMask,
                     float maxDistance);

// A point where a touch lands on the creature, as near as the screen allows to the point at
// `heightShare` of the creature's collider height above its centre (0: the centre, 0.25: a
// quarter of its height above). nullopt while the creature is not on screen.
std::optional<platform::Vec2> CreatureTouchPoint(platform::Engine& engine, std::uint32_t layerMask,
                                                 float maxDistance, float heightShare = 0.0f);

} // namespace tuft::autoplay
