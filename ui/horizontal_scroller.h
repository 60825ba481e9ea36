// HorizontalScroller: a row of choosable items (colours, eyes, mouths, pieces to drop). Only the
// selected item is declared here, which the game manager's selected colour, eyes and mouth read;
// selection, locking and the recolouring of the step materials arrive with the item scroller.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/scene/node_script.h"
#include "ui/scroll_item.h"

namespace ui {

class HorizontalScroller : public platform::NodeScript {
    TUFT_SCRIPT(HorizontalScroller)
public:
    // The selected item; none until the first selection, so reading its index before then fails
    // with the engine's missing-reference error.
    platform::Handle<ScrollItem> m_currentItemSelected;
};

} // namespace ui
