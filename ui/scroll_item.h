// ScrollItem: one choosable item of an item row, a button that draws itself in its locked,
// unselected or selected look: two gradient colours per look on its graphic's gradient effect,
// a fill image that is full only until the item is first selected or unselected, and a lock
// picture shown while locked. The row (HorizontalScroller) decides which look it takes.
//
// A locked item still answers a tap, so that the player learns it is not broken: it shakes its
// head (a swing about z, back to where it rests) and raises OnLockedTap; it raises none of the
// button's own events, so nothing is selected and no tap sound plays.
// Relies on UIButton, the platform UI's image and two-colour gradient, and the motion toolkit.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/quat.h"
#include "platform/math/rgba.h"
#include "platform/routines/routine_scheduler.h"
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
    // The shake of a tap while locked: swings of lockedShakeDegrees, over lockedShakeSeconds.
    float lockedShakeDegrees = 12.0f;
    int lockedShakeCount = 3;
    float lockedShakeSeconds = 0.4f;

    // Raised on a tap while locked.
    ButtonEvent OnLockedTap;
    // Between LockItem and UnlockItem.
    bool IsLocked() const { return m_bIsLocked; }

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
    // While locked: the shake and OnLockedTap; otherwise the button's click.
    void OnPointerClick(const platform::PointerEventData& data) override;

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void ShakeHead();

    bool m_bIsLocked = false;
    platform::Quat m_restRotation;
    platform::RoutineHandle m_shake;

    // Entries 0 and 1 of `colors` onto the gradient; an array with fewer is the engine's
    // index-out-of-range error.
    void ApplyColors(const std::vector<platform::Rgba>& colors, const char* arrayName);
};

} // namespace ui
