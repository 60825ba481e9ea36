// NewItemMarks: the "new" mark on items the unlock progression gave and the player has not picked
// yet. Before the first frame it puts a copy of `markTemplate` (an authored, inactive badge) on
// every item of each row in `rows` that follows the progression, shown while that item is
// unlocked and stored as new (NewItemStore); a tap on the item clears the mark, in the saves and
// on screen. The marks are given by UnlockOnLevelComplete when a level unlocks an item.
// Relies on HorizontalScroller, ScrollItem, ProgressManager, NewItemStore and the content
// layer's instantiation.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"
#include "ui/horizontal_scroller.h"
#include "ui/ui_button.h"

#include <vector>

namespace ui {

class NewItemMarks : public platform::NodeScript {
    TUFT_SCRIPT(NewItemMarks)
public:
    // Authored.
    std::vector<platform::Handle<HorizontalScroller>> rows;
    platform::Handle<platform::SceneNode> markTemplate;

    // The mark put on `item`; nullptr for an item of no row, or of a row outside the progression.
    platform::SceneNode* MarkOf(const ScrollItem& item) const;

    void OnBeforeFirstFrame() override;
    void OnDestroyed() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    struct Placed {
        platform::Handle<ScrollItem> item;
        platform::Handle<platform::SceneNode> mark;
        ProgressCategories category = ProgressCategories::undefined;
        int number = 0; // counted from 1, as the progression counts items
    };

    void OnClickItem(UIButton& button);

    std::vector<Placed> m_placed;
};

} // namespace ui
