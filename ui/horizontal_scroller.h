// HorizontalScroller: a row of choosable items (colours, eyes, mouths, pieces to drop). Before its
// first frame it locks the items the unlock progression has not unlocked yet and listens to the
// clicks of the others; it keeps one selected item, applies the selection to the game's shared
// materials for the current game step (colour in step 0, face texture in step 3) and announces
// each selection with the item's index. A row in a scene without a level (no game manager, as in
// the menu flow) changes no material. Layout and scrolling belong to the engine's UI.
//
// A tap on a locked item selects nothing: the item shakes (ScrollItem), the row raises
// OnLockedItemTapped with its index (a sound cue listens) and shows its lockedNotice - a line such
// as "Unlocks as you play" - for lockedNoticeSeconds of game time, counted again from each tap.
// Relies on the level flow's item-row role and game manager (gameflow), ProgressManager,
// ScrollItem and the engine's routines.
#pragma once

#include "gameflow/level_roles.h"
#include "platform/core/engine_object.h"
#include "platform/events/event.h"
#include "platform/math/rgba.h"
#include "platform/media/texture.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/routines/timed_routine.h"
#include "platform/scene/scene_node.h"
#include "ui/progress_categories.h"
#include "ui/scroll_item.h"

#include <vector>

namespace ui {

class HorizontalScroller : public gameflow::ItemRow {
    TUFT_SCRIPT(HorizontalScroller)
public:
    // Raised with the selected item's itemIndex.
    platform::Event<void(int)> OnItemIsSelected;
    // Lock the items according to the unlock progression.
    bool useProgressSystem = false;
    // The category whose count decides which items are unlocked.
    ProgressCategories progressCat = ProgressCategories::undefined;
    // The items in display order.
    std::vector<platform::Handle<ScrollItem>> items;
    // Select one item before the first frame: items[indexItemAutoSelect].
    bool isAutoSelect = false;
    int indexItemAutoSelect = 0;
    // The selected item; none until the first selection.
    platform::Handle<ScrollItem> m_currentItemSelected;
    // One texture per item index, applied in game step 3.
    std::vector<platform::Handle<platform::Texture>> m_Textures;
    // One colour per item index, applied in game step 0.
    std::vector<platform::Rgba> m_Color;
    // Optional: shown for a while after a tap on a locked item.
    platform::Handle<platform::SceneNode> lockedNotice;
    float lockedNoticeSeconds = 1.6f;

    // Raised with the itemIndex of a locked item that was tapped.
    platform::Event<void(int)> OnLockedItemTapped;

    // m_currentItemSelected's itemIndex; the engine's missing-reference error before the first
    // selection.
    int SelectedItemIndex() const override;

    // Numbers the items, locks or unlocks each once, then the auto-selection.
    void OnBeforeFirstFrame() override;
    // Leaves the clicks of the items that outlive the row, so none calls into a row that is gone.
    void OnDestroyed() override;
    // The notice leaves with the row (its routine ends with it).
    void OnDisabled() override;

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void OnClickItem(UIButton& btn);
    void OnLockedTap(UIButton& btn);
    platform::TimedRoutine HideNoticeLater(float seconds);
    // The selection onto the materials of the game manager's current step.
    void ApplySelection(const ScrollItem& item);

    platform::RoutineHandle m_noticeRoutine;
};

} // namespace ui
