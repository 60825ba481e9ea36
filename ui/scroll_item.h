// ScrollItem: one choosable item of an item row. Only the item's position in its row is declared
// here, which the game manager reads through the row's selected item; the looks (locked,
// unselected, selected) arrive with the item scroller.
#pragma once

#include "platform/scene/node_script.h"

namespace ui {

class ScrollItem : public platform::NodeScript {
    TUFT_SCRIPT(ScrollItem)
public:
    // Position of the item in its scroller's items, set by the scroller.
    int itemIndex = 0;
};

} // namespace ui
