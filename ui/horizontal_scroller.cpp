#include "ui/horizontal_scroller.h"

namespace ui {

int HorizontalScroller::SelectedItemIndex() const {
    return m_currentItemSelected->itemIndex;
}

} // namespace ui
