// Decorating (step 4): for each piece still in the pieces row, presses on its disc (which picks
// it) and drags it from there onto the creature, holds it there until the game has it over the
// creature, and lets go. A release the game did not take as a drop (the drop is judged in physics
// steps, which a frame can lack) is waited on for a few frames and then tried again from where the
// finger is. Eyes go a little above
// the creature's middle, the mouth below. Relies on the decoration script's fields (the piece
// picked, whether it is held over the creature, the drop layers, the winning node), the pieces
// row's items, and screen_targets.h.
#pragma once

#include "app/autoplay/step_play.h"
#include "platform/math/vec2.h"

#include <cstddef>
#include <optional>
#include <string>

namespace crafting {
class ObjectSpawner;
}
namespace ui {
class HorizontalScroller;
}

namespace tuft::autoplay {

class PlacePiecesPlay final : public StepPlay {
public:
    // How fast the finger carries a piece, in screen heights per second of game time.
    static constexpr float kCarrySpeed = 1.5f;
    // Looks the finger holds still over the creature, at most, before it lets go.
    static constexpr int kMaxHoldLooks = 30;
    // Looks after a release in which the drop may still come (the game judges a release in its
    // physics steps, which the frame of the release can lack) before the bot lets go again.
    static constexpr int kDropLooks = 3;
    // Releases of one piece beyond the first before the bot gives up on it.
    static constexpr int kMaxDropRetries = 5;
    static constexpr double kMaxWaitSeconds = 5.0;

    Progress Act(BotContext& bot) override;
    std::string_view Waiting() const override { return m_waiting; }

private:
    enum class Phase { Pick, CheckPick, Grab, Carry, Hold, CheckDrop };

    Progress Pick(BotContext& bot, ui::HorizontalScroller& row);
    Progress Grab(BotContext& bot, ui::HorizontalScroller& row,
                  const crafting::ObjectSpawner& spawner);
    void Carry(BotContext& bot);
    // Where the current piece goes on the creature.
    std::optional<platform::Vec2> DropPoint(BotContext& bot, const ui::HorizontalScroller& row,
                                            const crafting::ObjectSpawner& spawner) const;

    Phase m_phase = Phase::Pick;
    // The item of the piece being placed.
    std::size_t m_item = 0;
    int m_picks = 0;
    platform::Vec2 m_drop;
    int m_holdLooks = 0;
    int m_dropLooks = 0;
    int m_releases = 0;
    double m_phaseStart = 0.0;
    // Since when the row or the next disc has been awaited.
    std::optional<double> m_pickWaitSince;
    std::string m_waiting = "a piece to come on screen";
};

} // namespace tuft::autoplay
