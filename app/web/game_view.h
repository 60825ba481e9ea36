// What the page may read of the running game, taken once per frame for its read-only state hook:
// the stored level, the level's step and the game state while the game scene runs, the felt
// step's progress while its deformation is active, where the felted pad lies on the screen, and
// what a player touches to win the level (the bot's level targets: the level's own items, the
// validate button, the pieces and the creature, the win screen's button) with whether the winning
// node shows, the haptics toggle's touch point with the player's choice, and the menu flow's
// shown entry while a menu flow runs. Kept in app/ because it
// knows the game's scripts; the engine and the page glue do not.
#pragma once

#include "app/autoplay/level_targets.h"
#include "platform/media/sprite.h"
#include "platform/scene/engine.h"

#include <optional>
#include <string_view>

namespace tuft::web {

struct GameView {
    // The level the saves select (a completed level has already moved it on).
    int storedLevel = 0;
    // While a game manager is loaded: the step index and the state's name ("Playing"...).
    std::optional<int> step;
    std::optional<std::string_view> state;
    // The share of the felt step done, 0..1, while a felting surface is active.
    std::optional<float> feltProgress;
    // The felting surface's box as the main camera shows it, in screen pixels (origin bottom
    // left, y up), while both are there.
    std::optional<platform::Rect> padOnScreen;
    // Touch points in screen pixels (origin bottom left, y up).
    autoplay::LevelTargets targets;
    // The haptics on/off button, while one is on screen and reachable, and whether haptics are on
    // (while a haptics button is loaded).
    std::optional<platform::Vec2> hapticsToggle;
    std::optional<bool> hapticsOn;
    // While a menu flow is loaded: the index of its entry shown last (-1 before the first), and
    // whether it is completed.
    std::optional<int> menuStep;
    bool menuCompleted = false;
};

// Reads without logging and without changing anything.
GameView ReadGameView(platform::Engine& engine);
// The same into `view`, keeping its storage, for a reader of every frame.
void ReadGameView(platform::Engine& engine, GameView& view);

} // namespace tuft::web
