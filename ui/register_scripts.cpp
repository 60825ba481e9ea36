#include "ui/register_scripts.h"

#include "ui/horizontal_scroller.h"
#include "ui/progress_manager.h"
#include "ui/scroll_item.h"
#include "ui/ui_button.h"
#include "ui/unlock_on_level_complete.h"

namespace ui {

void RegisterScripts(platform::ScriptRegistry& registry) {
    registry.Register<ProgressManager>();
    registry.Register<UnlockOnLevelComplete>();
    registry.Register<UIButton>();
    registry.Register<ScrollItem>();
    registry.Register<HorizontalScroller>();
}

} // namespace ui
