// Finding the level's answer in a row; see correct_item_hint_path.h.
#include "ui/correct_item_hint_path.h"

#include "gameflow/game_manager.h"
#include "gameflow/step_manager.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"
#include "platform/ui/rect_transform.h"

namespace ui {

// Finds which of the game manager's three selectors is this very row, by pointer, and uses the
// matching answer as an index into the row's items. The row is checked for null first, since an
// unset row would otherwise match an unset selector.
ScrollItem* CorrectItemHintPath::CorrectItem() const {
    const HorizontalScroller* row = m_Row.Get();
    if (row == nullptr || gameflow::GameManager::IsInstanceNull()) {
        return nullptr;
    }
    const gameflow::GameManager& game = *gameflow::GameManager::Instance();
    gameflow::StepManager* level = game.CurrentLevel.Get();
    if (level == nullptr || !level->HasCurrentLevelData()) {
        return nullptr;
    }
    const gameflow::MeshLevel& data = level->CurrentLevelData();
    int index = -1;
    if (game.ColorSelector.Get() == row) {
        index = data.CorrectColor;
    } else if (game.EyesSelector.Get() == row) {
        index = data.CorrectEye;
    } else if (game.MouthSelector.Get() == row) {
        index = data.CorrectMouth;
    }
    // Stays -1 when no selector matched. With three items, 0 to 2 pass and 3 gives null.
    if (index < 0 || static_cast<std::size_t>(index) >= row->items.size()) {
        return nullptr;
    }
    return row->items[static_cast<std::size_t>(index)].Get();
}

namespace {

// A tap on the middle of `rect`'s node while it is shown and its middle is on the screen.
std::optional<gameflow::HintPath::Ends> TapOn(const platform::RectTransform* rect,
                                              platform::ScreenSize screen) {
    if (rect == nullptr || !rect->Node().ActiveInHierarchy()) {
        return std::nullopt;
    }
    const platform::Vec2 centre = rect->ScreenRect().Center();
    // The edges count as on the screen: a middle at exactly x = width is accepted.
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x > static_cast<float>(screen.width) ||
        centre.y > static_cast<float>(screen.height)) {
        return std::nullopt;
    }
    // Equal start and end make this a tap rather than a drag.
    return gameflow::HintPath::Ends{centre, centre};
}

} // namespace

// Works from the current selection on each call, so the hint moves between item and button without
// keeping any state.
std::optional<gameflow::HintPath::Ends> CorrectItemHintPath::ScreenEnds() {
    const ScrollItem* item = CorrectItem();
    if (item == nullptr || !item->Node().ActiveInHierarchy()) {
        return std::nullopt;
    }
    const platform::ScreenSize screen = GetEngine().InputNow().Screen().size;
    // m_Row needs no check here, because a non-null item proves the row is set.
    if (m_Row->m_currentItemSelected.Get() == item) {
        // Wins over m_Validate when both are set.
        if (m_UntilChosen) {
            return std::nullopt;
        }
        if (m_Validate) {
            // If the button is hidden or off the screen, nothing is shown; the hint does not fall
            // back to the item.
            return TapOn(m_Validate.Get(), screen);
        }
    }
    return TapOn(item->Node().GetScript<platform::RectTransform>(), screen);
}

void CorrectItemHintPath::VisitFields(platform::FieldVisitor& visitor) {
    HintPath::VisitFields(visitor);
    platform::Field(visitor, "m_Row", m_Row);
    platform::Field(visitor, "m_UntilChosen", m_UntilChosen);
    platform::Field(visitor, "m_Validate", m_Validate);
}

} // namespace ui
