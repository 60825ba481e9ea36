// ScrollItem: one choosable item of an item row, a button that draws itself in its locked,
// unselected or selected look: two gradient colours per look on its graphic's gradient effect,
// a fill image that is full only until the item is first selected or unselected, and a lock
// picture shown while locked. The row (HorizontalScroller) decides which look it takes.
// Relies on UIButton and the platform UI's image and two-colour gradient.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/rgba.h"
#include "platform/scene/scene_node.h"
#include "platform/ui/image.h"
#include "platform/ui/two_color_gradient.h"
#include "ui/ui_button.h"

#include <vector>

namespace ui {

class ScrollItem : public UIButton {
    TUFT_SCRIPT(ScrollItem)
public:
    // Authored looks: entry 0 is gradient colour 1, entry 1 gradient colour 2.
    std::vector<platform::Rgba> colorsUnselected;
    std::vector<platform::Rgba> colorsSelected;
    std::vector<platform::Rgba> colorsLocked;
    platform::Handle<platform::Image> imageFill;
    platform::Handle<platform::TwoColorGradient> uiGradient;
    // The lock picture.
    platform::Handle<platform::SceneNode> lockIllu;
    // Position of the item in its scroller's items, set by the scroller.
    int itemIndex = 0;
    // Whether the item shows the selected look.
    bool m_bIsSelected = false;

    // Not interactable, lock picture shown, locked colours.
    void LockItem();
    // Interactable, lock picture hidden, the selected or unselected colours.
    void UnlockItem();
    // Selected colours, fill emptied.
    void SelectedItem();
    // Unselected colours, fill emptied (not refilled).
    void UnselectedItem();

    // Unselected look, full fill, lock picture hidden.
    void OnCreate() override;

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    // Entries 0 and 1 of `colors` onto the gradient; an array with fewer is the engine's
    // index-out-of-range error.
    void ApplyColors(const std::vector<platform::Rgba>& colors, const char* arrayName);
};

} // namespace ui
