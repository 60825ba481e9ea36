// What the bot does in each step of a level, by step index: the plays it runs, in order, before it
// waits for the step to advance. The choices are the level's correct ones, read from its level
// data. A step without a play of its own (content with more steps than these five) is passed with
// the debug key, which counts as a missed goal.
#pragma once

#include "app/autoplay/step_play.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace gameflow {
struct MeshLevel;
}

namespace tuft::autoplay {

// The level's steps: 0 Felt (with the colour row), 1 Trim, 2 Eyes, 3 Mouth, 4 Decorate.
enum LevelStep : int {
    kFeltStep = 0,
    kTrimStep = 1,
    kEyesStep = 2,
    kMouthStep = 3,
    kDecorateStep = 4
};

using StepPlays = std::vector<std::unique_ptr<StepPlay>>;

// The plays of step `step` of a level with data `level`; never empty.
StepPlays PlanStep(int step, const gameflow::MeshLevel& level);

} // namespace tuft::autoplay
