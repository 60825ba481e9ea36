// CorrectItemHintPath: a tap on the item of a row that the level counts as correct - the colour,
// the eyes or the mouth of the reference picture - wherever the row shows it now. Which of the
// level's answers belongs to the row comes from the game manager's own rows (its colour, eyes and
// mouth selectors). With m_UntilChosen the tap is wanted only until that item is the row's
// selection (the colour: once the wool is right, the step's next hint takes over). With
// m_Validate the tap moves on to that button once the item is the row's selection (the eyes and
// the mouth: what is left is to confirm them), and comes back to the item if another is picked.
// Nothing to show while the item is hidden or off the screen, or the row is none of the level's.
// Relies on the game manager's rows and chosen level, HorizontalScroller and HintPath.
#pragma once

#include "gameflow/hint_path.h"
#include "platform/ui/rect_transform.h"
#include "ui/horizontal_scroller.h"

namespace ui {

class CorrectItemHintPath : public gameflow::HintPath {
    TUFT_SCRIPT(CorrectItemHintPath)
public:
    // --- authored ----------------------------------------------------------------------------
    platform::Handle<HorizontalScroller> m_Row;
    bool m_UntilChosen = false;
    // Optional: the step's validate button, tapped once the correct item is selected.
    platform::Handle<platform::RectTransform> m_Validate;

    // The level's correct item of the row; nullptr when the row is none of the level's or the
    // index is outside the row.
    ScrollItem* CorrectItem() const;

    std::optional<Ends> ScreenEnds() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace ui
