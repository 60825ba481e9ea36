// Trimming the creature (step 1): holds the finger down on the trimming tool's surface and sweeps
// it row by row over the grass (trim_sweep.h), gliding fast enough that the tool never counts as
// standing still, until the trim score the playing screen shows is full; the progress bar then
// advances the step. Relies on the mowing manager (its markers, bounds and score settings), the
// tool's reach, the score's formula and the camera module.
#pragma once

#include "app/autoplay/step_play.h"
#include "app/autoplay/trim_sweep.h"
#include "platform/core/engine_object.h"

namespace crafting {
class BF_MowingManager;
class BF_MowingTool;
} // namespace crafting

namespace tuft::autoplay {

class TrimPlay final : public StepPlay {
public:
    // The tool's glide speed in world units per second (well above what the tool counts as
    // standing still), rows at this share of the tool's reach apart, and full passes over the
    // creature before the bot gives up.
    static constexpr float kTrimSpeed = 4.0f;
    static constexpr float kTrimRowShare = 1.4f;
    static constexpr int kMaxTrimPasses = 4;

    Progress Act(BotContext& bot) override;
    std::string_view Waiting() const override { return "the trim score to become full"; }

private:
    // Found once: a scene search every frame costs more than the rest of the play.
    platform::Handle<crafting::BF_MowingManager> m_grass;
    platform::Handle<crafting::BF_MowingTool> m_tool;
    TrimSweep m_sweep;
};

} // namespace tuft::autoplay
