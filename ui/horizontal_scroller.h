// HorizontalScroller: a row of choosable items (colours, eyes, mouths, pieces to drop). It keeps
// one selected item and announces each selection with the item's index.
// Relies on the level flow's item-row role (gameflow/level_roles.h) and ScrollItem.
#pragma once

#include "gameflow/level_roles.h"
#include "platform/core/engine_object.h"
#include "platform/events/event.h"
#include "ui/scroll_item.h"

#include <vector>

namespace ui {

class HorizontalScroller : public gameflow::ItemRow {
    TUFT_SCRIPT(HorizontalScroller)
public:
    // Raised with the selected item's itemIndex.
    platform::Event<void(int)> OnItemIsSelected;
    // The items in display order.
    std::vector<platform::Handle<ScrollItem>> items;
    // The selected item; none until the first selection.
    platform::Handle<ScrollItem> m_currentItemSelected;

    // m_currentItemSelected's itemIndex; the engine's missing-reference error before the first
    // selection.
    int SelectedItemIndex() const override;
};

} // namespace ui
