// ScrollItem: one choosable item of an item row. Only the item's position in its row is declared
// so far; the looks (locked, unselected, selected) belong to the item scroller.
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
