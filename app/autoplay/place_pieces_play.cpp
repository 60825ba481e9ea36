/*
 * Works through the pieces row one item at a time, as a state machine that Act advances once per
 * look. Pick chooses the first active item, Grab presses on it, Carry glides to the drop point and
 * Hold lets go. CheckPick and CheckDrop judge the press and the release on a later look, once the
 * game has had a frame to react. The chosen item, its drop point and the counters persist between
 * looks.
 */
#include "app/autoplay/place_pieces_play.h"

#include "app/autoplay/screen_targets.h"
#include "crafting/object_spawner.h"
#include "gameflow/game_manager.h"
#include "ui/horizontal_scroller.h"
#include "ui/scroll_item.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tuft::autoplay {

namespace {

std::string PieceName(std::size_t item) {
    return "piece " + std::to_string(item);
}

std::string Seconds(double seconds) {
    return std::to_string(static_cast<int>(seconds)) + " s";
}

} // namespace

StepPlay::Progress PlacePiecesPlay::Act(BotContext& bot) {
    auto* spawner = dynamic_cast<crafting::ObjectSpawner*>(bot.game.m_ObjectSpawner.Get());
    if (spawner == nullptr) {
        return Fail("the game manager's m_ObjectSpawner names no decoration script");
    }
    // Differs from the field above only by the prefix, but must hold the item row; swapping the
    // two makes both casts fail.
    auto* row = dynamic_cast<ui::HorizontalScroller*>(bot.game.ObjectSpawner.Get());
    if (row == nullptr) {
        return Fail("the game manager's ObjectSpawner names no item row");
    }
    switch (m_phase) {
    case Phase::Pick:
        return Pick(bot, *row);
    case Phase::CheckPick:
        // The press went to the disc, and from it to the decoration script, in the frame of the
        // press.
        if (spawner->index == static_cast<int>(m_item) && spawner->newSelected) {
            m_phase = Phase::Carry;
            Carry(bot);
            return Progress::Playing;
        }
        bot.finger.Release();
        // m_picks is raised at each press, so the first two misses go back to Pick and the third
        // fails.
        if (m_picks > 2) {
            return Fail("pressing on " + PieceName(m_item) + " did not pick it");
        }
        m_phase = Phase::Pick;
        return Progress::Playing;
    case Phase::Grab:
        return Grab(bot, *row, *spawner);
    case Phase::Carry:
        Carry(bot);
        return Progress::Playing;
    case Phase::Hold:
        // Looks are counted only while the piece is not yet held over the creature. On the 30th
        // such look the finger lets go anyway, and CheckDrop decides whether to retry.
        if (spawner->m_HoldingItem || ++m_holdLooks >= kMaxHoldLooks) {
            bot.finger.ReleaseAt(m_drop);
            ++m_releases;
            m_dropLooks = 0;
            m_phase = Phase::CheckDrop;
        }
        return Progress::Playing;
    case Phase::CheckDrop: {
        const ui::ScrollItem* item = row->items[m_item].Get();
        if (item == nullptr || !item->Node().ActiveSelf()) {
            ++bot.level.piecesDropped;
            m_phase = Phase::Pick;
            return Pick(bot, *row);
        }
        // With kDropLooks at 3, the first two looks without a drop wait and the third goes on to a
        // retry.
        if (++m_dropLooks < kDropLooks) {
            return Progress::Playing;
        }
        // Releases 1 to 5 are each followed by another try; the sixth without a drop fails.
        if (m_releases > kMaxDropRetries) {
            return Fail(PieceName(m_item) + " did not drop onto the creature after " +
                        std::to_string(m_releases) + " releases");
        }
        // Still picked: press again where the piece is and let go once more.
        ++bot.level.dropRetries;
        bot.finger.Press(m_drop);
        m_holdLooks = 0;
        m_phase = Phase::Hold;
        return Progress::Playing;
    }
    }
    return Progress::Playing;
}

StepPlay::Progress PlacePiecesPlay::Pick(BotContext& bot, ui::HorizontalScroller& row) {
    if (row.items.empty()) {
        return Fail("the pieces row has no items");
    }
    std::optional<std::size_t> next;
    for (std::size_t i = 0; i < row.items.size(); ++i) {
        if (row.items[i] && row.items[i]->Node().ActiveSelf()) {
            next = i;
            break;
        }
    }
    const auto* spawner = dynamic_cast<crafting::ObjectSpawner*>(bot.game.m_ObjectSpawner.Get());
    if (spawner == nullptr) {
        return Fail("the game manager's m_ObjectSpawner names no decoration script");
    }
    // A row with no active item means the end only after a drop; before the first one it is waited
    // for like a hidden row.
    if (!next && bot.level.piecesDropped > 0) {
        // Every item is gone from the row: the last drop ended the decoration.
        bot.level.winningShown = spawner->Winning && spawner->Winning->ActiveInHierarchy();
        return Progress::Done;
    }
    const platform::SceneNode* element = nullptr;
    if (next && row.Node().ActiveInHierarchy()) {
        // The counters restart only for a different item, so repeated presses on the same piece
        // still add up to the limit.
        if (*next != m_item) {
            m_item = *next;
            m_picks = 0;
            m_releases = 0;
        }
        element = &row.items[m_item]->Node();
        m_waiting = PieceName(m_item) + " to come on screen";
    } else {
        m_waiting = "the pieces row to be shown";
    }
    if (element == nullptr) {
        if (!m_pickWaitSince) {
            m_pickWaitSince = bot.levelSeconds;
        }
        if (bot.levelSeconds - *m_pickWaitSince > kMaxWaitSeconds) {
            return Fail("waited " + Seconds(kMaxWaitSeconds) + " for " + m_waiting);
        }
        return Progress::Playing;
    }
    m_pickWaitSince.reset();
    m_phase = Phase::Grab;
    m_phaseStart = bot.levelSeconds;
    return Grab(bot, row, *spawner);
}

std::optional<platform::Vec2>
PlacePiecesPlay::DropPoint(BotContext& bot, const ui::HorizontalScroller& row,
                           const crafting::ObjectSpawner& spawner) const {
    // The first piece highest, the last lowest: the eyes above the middle, the mouth below it.
    const std::size_t count = row.items.size();
    // Three pieces get 0.25, 0 and -0.25. The count includes items already dropped, so a piece's
    // share does not shift as the row empties; a single piece takes the centre, avoiding a
    // division by zero.
    const float share =
        count > 1 ? 0.25f - 0.5f * static_cast<float>(m_item) / static_cast<float>(count - 1)
                  : 0.0f;
    return CreatureTouchPoint(bot.engine, static_cast<std::uint32_t>(spawner.m_ObjectDrop),
                              crafting::ObjectSpawner::kDragRayLength, share);
}

StepPlay::Progress PlacePiecesPlay::Grab(BotContext& bot, ui::HorizontalScroller& row,
                                         const crafting::ObjectSpawner& spawner) {
    // Both ends of the drag must be found in the same look before the press, so a piece is never
    // picked up without a place to carry it.
    const std::optional<platform::Vec2> drop = DropPoint(bot, row, spawner);
    const std::optional<platform::Vec2> from = TouchPointOf(bot.engine, row.items[m_item]->Node());
    if (!drop || !from) {
        m_waiting =
            !drop ? "the creature to come on screen" : PieceName(m_item) + " to be reachable";
        if (bot.levelSeconds - m_phaseStart > kMaxWaitSeconds) {
            return Fail("waited " + Seconds(kMaxWaitSeconds) + " for " + m_waiting);
        }
        return Progress::Playing;
    }
    m_drop = *drop;
    bot.Touched(PieceName(m_item) + " drag", *from);
    bot.finger.Press(*from);
    ++m_picks;
    m_waiting = "the decoration to drop " + PieceName(m_item);
    m_phase = Phase::CheckPick;
    return Progress::Playing;
}

void PlacePiecesPlay::Carry(BotContext& bot) {
    const float height = static_cast<float>(bot.engine.InputNow().Screen().size.height);
    // The floor keeps the finger moving in a frame with no game time. On a screen 1920 high, 1/60
    // s gives a step of 48 pixels, and the floor gives 12.
    const float dt = std::max(bot.engine.Time().DeltaTime(), 1.0f / 240.0f);
    const float maxStep = kCarrySpeed * height * dt;
    const platform::Vec2 at = bot.finger.Position();
    const float dx = m_drop.x - at.x;
    const float dy = m_drop.y - at.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Landing exactly on the target avoids overshooting, and also catches a distance of zero
    // before the division below.
    if (distance <= maxStep) {
        bot.finger.MoveTo(m_drop);
        m_holdLooks = 0;
        m_phase = Phase::Hold;
        return;
    }
    const float scale = maxStep / distance;
    bot.finger.MoveTo(platform::Vec2(at.x + dx * scale, at.y + dy * scale));
}

} // namespace tuft::autoplay
