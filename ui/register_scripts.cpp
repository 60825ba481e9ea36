#include "ui/register_scripts.h"

#include "ui/horizontal_scroller.h"
#include "ui/progress_manager.h"
#include "ui/scroll_item.h"
#include "ui/ui_button.h"
#include "ui/unlock_on_level_complete.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/progress_circle.h"
#include "ui/widgets/progress_dots.h"
#include "ui/widgets/widgets_demo.h"
#include "ui/widgets/widgets_panel.h"

namespace ui {

void RegisterScripts(platform::ScriptRegistry& registry) {
    registry.Register<ProgressManager>();
    registry.Register<UnlockOnLevelComplete>();
    registry.Register<UIButton>();
    registry.Register<ScrollItem>();
    registry.Register<HorizontalScroller>();
    registry.Register<ProgressBar>();
    registry.Register<ProgressCircle>();
    registry.Register<ProgressDots>();
    registry.Register<ProgressDots::Dot>();
    registry.Register<WidgetsDemo>();
    registry.Register<ControlsDemo>();
    registry.Register<WidgetsPanel>();
}

} // namespace ui
