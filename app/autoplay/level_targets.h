// What a player touches to win the level on screen now, as touch points in screen pixels (origin
// bottom left): the level's own colour, eyes and mouth in their rows, the grass the trimming tool
// sweeps (as a screen box), the shown step's validate
// button, the pieces still to drop and a point on the creature to drop them on, and the win
// screen's button; and whether the winning node shows. Each is there only while a touch would
// reach it. Read for the browser page's state hook every frame and by the bot; nothing here
// changes the game. Relies on screen_targets.h, the game manager's rows and level data, the
// decoration and validate scripts and the win screen's button.
#pragma once

#include "platform/math/vec2.h"
#include "platform/media/sprite.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"

#include <optional>
#include <vector>

namespace tuft::autoplay {

struct LevelTargets {
    std::optional<platform::Vec2> colour;
    std::optional<platform::Vec2> eye;
    std::optional<platform::Vec2> mouth;
    // The trim step's grass, while it is shown: where the finger sweeps the tool.
    std::optional<platform::Rect> trimArea;
    std::optional<platform::Vec2> validate;
    // The items of the pieces row not dropped yet, in row order.
    std::vector<platform::Vec2> pieces;
    std::optional<platform::Vec2> creature;
    std::optional<platform::Vec2> next;
    bool winning = false;
};

// Fills `out` (keeping its vector's storage, so a caller reading every frame does not allocate).
void ReadLevelTargets(platform::Engine& engine, LevelTargets& out);

// The button of the validate script that a touch reaches now (the shown step's), or null.
const platform::SceneNode* ReachableValidateButton(platform::Engine& engine);
// The win screen's "next" button while it is active, or null.
const platform::SceneNode* NextLevelButton(platform::Engine& engine);

} // namespace tuft::autoplay
