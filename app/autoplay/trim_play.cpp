/*
 * Steers the finger so that the mowing tool passes over the grass until the score is full. Each
 * call checks the score, plans the sweep if there is none yet, moves the sweep's cursor and
 * projects it to the screen for a press or a move. The cursor advances only while the finger is
 * down, so the first press lands at the start of the path. The finger is let go on both ways out,
 * full score and too many passes.
 */
#include "app/autoplay/trim_play.h"

#include "crafting/bf_mowing_manager.h"
#include "crafting/bf_mowing_tool.h"
#include "crafting/bf_mowing_ui.h"
#include "gameflow/game_manager.h"
#include "platform/camera/camera.h"

#include <algorithm>
#include <string>

namespace tuft::autoplay {

StepPlay::Progress TrimPlay::Act(BotContext& bot) {
    // A search that finds nothing leaves the handle empty and is repeated on the next call.
    if (!m_grass) {
        m_grass = bot.engine.FindScript<crafting::BF_MowingManager>();
    }
    if (!m_tool) {
        m_tool = bot.engine.FindScript<crafting::BF_MowingTool>();
    }
    const crafting::BF_MowingManager* grass = m_grass.Get();
    const crafting::BF_MowingTool* tool = m_tool.Get();
    const platform::Camera* camera = platform::Camera::Main();
    // The manager builds its markers when it is enabled; until then there is nothing to mow.
    if (grass == nullptr || tool == nullptr || camera == nullptr || grass->totalMarker == 0) {
        return Progress::Playing;
    }
    // What the playing screen shows as the trimmed share.
    const float score =
        crafting::BF_MowingUI::Score(grass->totalMarker, static_cast<int>(grass->markersPos.size()),
                                     grass->MaxPercentage, grass->marginError);
    if (score >= 1.0f) {
        bot.finger.Release();
        return Progress::Done;
    }
    // Planned once, from the bounds and reach of that moment. A reach of 0.5 gives rows at most
    // 0.7 apart and a margin of 0.25, so neighbouring strips overlap.
    if (!m_sweep.Planned()) {
        const platform::Vec3 min = grass->grassBounds.Min();
        const platform::Vec3 max = grass->grassBounds.Max();
        const float reach = tool->distanceToFillMarkers;
        m_sweep.Plan({min.x, min.z}, {max.x, max.z}, kTrimRowShare * reach, 0.5f * reach);
    }
    // Comes after the score check, so a last pass that fills the score still ends as Done.
    if (m_sweep.Passes() >= kMaxTrimPasses) {
        bot.finger.Release();
        return Fail("the trim score stopped short of full after " + std::to_string(kMaxTrimPasses) +
                    " sweeps over the creature");
    }
    // The floor keeps the cursor moving in a frame without elapsed time: at least 4 / 240, about
    // 0.017 world units.
    const float dt = std::max(bot.engine.Time().DeltaTime(), 1.0f / 240.0f);
    const platform::Vec2 at =
        bot.finger.Down() ? m_sweep.Advance(kTrimSpeed * dt) : m_sweep.Position();
    // The sweep's y is world z; the height is the top of the grass bounds.
    const platform::Vec3 screen =
        camera->WorldToScreenPoint(platform::Vec3(at.x, grass->grassBounds.Max().y, at.y));
    if (!(screen.z > 0.0f)) {
        return Progress::Playing;
    }
    const platform::Vec2 point(screen.x, screen.y);
    if (!bot.finger.Down()) {
        bot.Touched("trim", point);
        bot.finger.Press(point);
    } else {
        bot.finger.MoveTo(point);
    }
    return Progress::Playing;
}

} // namespace tuft::autoplay
