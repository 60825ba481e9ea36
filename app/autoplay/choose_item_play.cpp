/*
 * Plays one choice as a small state machine that advances once per call of Act. Each call looks
 * the row and item up afresh, then settles the result of a finished tap, then drives the current
 * or next tap. The result is read one call after the release, because the click reaches the row
 * only when the frame in between runs. The chosen index is written to the level outcome only once
 * the row's own selection confirms it.
 */
#include "app/autoplay/choose_item_play.h"

#include "gameflow/game_manager.h"
#include "ui/horizontal_scroller.h"
#include "ui/scroll_item.h"

namespace tuft::autoplay {

namespace {

const char* RowNoun(ChooseItemPlay::Row row) {
    switch (row) {
    case ChooseItemPlay::Row::Color:
        return "colour";
    case ChooseItemPlay::Row::Eyes:
        return "eye";
    case ChooseItemPlay::Row::Mouth:
        return "mouth";
    }
    return "item";
}

// The three switches on the row must agree: this one picks the reference, RoleName names it in the
// failure text and ChosenField picks where the result goes. Color leaves the switch and shares the
// final return.
const platform::Handle<gameflow::ItemRow>& RowRole(const gameflow::GameManager& game,
                                                   ChooseItemPlay::Row row) {
    switch (row) {
    case ChooseItemPlay::Row::Eyes:
        return game.EyesSelector;
    case ChooseItemPlay::Row::Mouth:
        return game.MouthSelector;
    case ChooseItemPlay::Row::Color:
        break;
    }
    return game.ColorSelector;
}

const char* RoleName(ChooseItemPlay::Row row) {
    switch (row) {
    case ChooseItemPlay::Row::Eyes:
        return "EyesSelector";
    case ChooseItemPlay::Row::Mouth:
        return "MouthSelector";
    case ChooseItemPlay::Row::Color:
        break;
    }
    return "ColorSelector";
}

int& ChosenField(LevelOutcome& level, ChooseItemPlay::Row row) {
    switch (row) {
    case ChooseItemPlay::Row::Eyes:
        return level.chosenEye;
    case ChooseItemPlay::Row::Mouth:
        return level.chosenMouth;
    case ChooseItemPlay::Row::Color:
        break;
    }
    return level.chosenColor;
}

} // namespace

// The waiting text is built from m_row and m_index, so both must stay declared before m_waiting.
// The index is not checked until Act.
ChooseItemPlay::ChooseItemPlay(Row row, int index)
    : m_row(row), m_index(index), m_waiting(ItemName() + " to come on screen") {}

std::string ChooseItemPlay::ItemName() const {
    return std::string(RowNoun(m_row)) + " " + std::to_string(m_index);
}

StepPlay::Progress ChooseItemPlay::Act(BotContext& bot) {
    auto* row = dynamic_cast<ui::HorizontalScroller*>(RowRole(bot.game, m_row).Get());
    if (row == nullptr) {
        return Fail(std::string("the game manager's ") + RoleName(m_row) + " names no item row");
    }
    // The bounds are tested before the slot is read, and an empty slot fails like an index out of
    // range. With 5 items, index 4 is the last accepted.
    if (m_index < 0 || static_cast<std::size_t>(m_index) >= row->items.size() ||
        !row->items[static_cast<std::size_t>(m_index)]) {
        return Fail("the " + std::string(RowNoun(m_row)) + " row has " +
                    std::to_string(row->items.size()) + " items, none for " + ItemName());
    }
    const ui::ScrollItem& item = *row->items[static_cast<std::size_t>(m_index)];

    if (m_released) {
        // The click went to the row in the frame of the release.
        m_released = false;
        const ui::ScrollItem* selected = row->m_currentItemSelected.Get();
        if (selected != nullptr && selected->itemIndex == m_index) {
            ChosenField(bot.level, m_row) = m_index;
            return Progress::Done;
        }
        // With kMaxRetaps at 2, misses after taps 1 and 2 fall through and start another tap in
        // this same call; after the third, 3 > 2 fails.
        if (m_taps > kMaxRetaps) {
            return Fail("tapping " + ItemName() + " did not select it (the row selects " +
                        (selected != nullptr ? std::to_string(selected->itemIndex)
                                             : std::string("nothing")) +
                        ")");
        }
    }
    const ElementTap::State state = m_tap.Act(bot, &item.Node(), ItemName());
    if (state == ElementTap::State::Aiming) {
        if (m_tap.AimedSeconds(bot) > kMaxWaitSeconds) {
            return Fail(ItemName() + " was not on screen within " +
                        std::to_string(static_cast<int>(kMaxWaitSeconds)) + " s");
        }
        return Progress::Playing;
    }
    if (state == ElementTap::State::Pressed) {
        // Locks are decided before the row's first frame, which is over once the item has been
        // at rest on screen: a locked item is one the level may not ask for yet.
        if (!item.interactable) {
            bot.finger.Release();
            return Fail(ItemName() + " is locked");
        }
        ++m_taps;
        m_waiting = "the " + std::string(RowNoun(m_row)) + " row to select " + ItemName();
        return Progress::Playing;
    }
    // Only the release is left here; the flag defers the selection check to the next call.
    m_released = true;
    return Progress::Playing;
}

} // namespace tuft::autoplay
