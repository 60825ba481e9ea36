#include "ui/register_scripts.h"

#include "ui/horizontal_scroller.h"
#include "ui/scroll_item.h"

namespace ui {

void RegisterScripts(platform::ScriptRegistry& registry) {
    registry.Register<HorizontalScroller>();
    registry.Register<ScrollItem>();
}

} // namespace ui
