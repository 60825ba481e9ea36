/*
 * Puts the menus' script types into the registry the caller passes in, with one Register call per
 * type given as a template argument. The includes exist to make those class definitions visible
 * here, so a new script type needs both its header above and its own call below. The function
 * holds no state; its whole result is in the registry.
 */
#include "ui/register_scripts.h"

#include "ui/correct_item_hint_path.h"
#include "ui/end_screen.h"
#include "ui/flow_finished_panel.h"
#include "ui/game_screen.h"
#include "ui/game_screen_step.h"
#include "ui/game_step_end.h"
#include "ui/game_step_in_game_1.h"
#include "ui/game_step_in_game_2.h"
#include "ui/game_step_intro.h"
#include "ui/game_step_manager.h"
#include "ui/game_step_unlock.h"
#include "ui/horizontal_scroller.h"
#include "ui/new_item_marks.h"
#include "ui/progress_manager.h"
#include "ui/reveal_validate_button.h"
#include "ui/screen_step_manager.h"
#include "ui/scroll_item.h"
#include "ui/start_screen.h"
#include "ui/ui_button.h"
#include "ui/ui_screen.h"
#include "ui/ui_screen_manager.h"
#include "ui/ui_screen_step.h"
#include "ui/ui_screen_step_screen_interact.h"
#include "ui/ui_screen_step_scroller.h"
#include "ui/ui_screen_step_validate.h"
#include "ui/ui_screen_steps_manager.h"
#include "ui/unlock_on_level_complete.h"
#include "ui/unlocked_item_preview.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/progress_circle.h"
#include "ui/widgets/progress_dots.h"
#include "ui/widgets/widgets_demo.h"
#include "ui/widgets/widgets_panel.h"
#include "ui/win_result.h"

namespace ui {

// ScreenStep has no entry because it is a plain record, not a script: its fields are visited
// through ScreenStepManager's screenSteps.
void RegisterScripts(platform::ScriptRegistry& registry) {
    registry.Register<ProgressManager>();
    registry.Register<UnlockOnLevelComplete>();
    registry.Register<NewItemMarks>();
    registry.Register<WinResult>();
    registry.Register<UIButton>();
    // Derives from UIButton, yet needs its own entry beside the base's: it adds fields and
    // overrides the click.
    registry.Register<ScrollItem>();
    registry.Register<HorizontalScroller>();
    registry.Register<CorrectItemHintPath>();
    registry.Register<ProgressBar>();
    registry.Register<ProgressCircle>();
    registry.Register<ProgressDots>();
    // A script type nested in ProgressDots; the entry for the outer class does not cover it.
    registry.Register<ProgressDots::Dot>();
    registry.Register<WidgetsDemo>();
    registry.Register<ControlsDemo>();
    registry.Register<WidgetsPanel>();
    // The menu flow: screens, their steps, the sequencer and the scene-side steps.
    registry.Register<UIScreen>();
    // The three kinds of screen are registered beside their base UIScreen, each under its own
    // type.
    registry.Register<StartScreen>();
    registry.Register<GameScreen>();
    registry.Register<EndScreen>();
    registry.Register<UIScreenManager>();
    registry.Register<UIScreenStep>();
    registry.Register<UIScreenStepScreenInteract>();
    registry.Register<UIScreenStepScroller>();
    registry.Register<UIScreenStepValidate>();
    registry.Register<UIScreenStepsManager>();
    // On awake this script looks up UIScreenManager and GameStepManager on its own node, so
    // content that uses it relies on those two entries as well.
    registry.Register<ScreenStepManager>();
    registry.Register<GameStepManager>();
    registry.Register<GameScreenStep>();
    registry.Register<GameStepIntro>();
    registry.Register<GameStepInGame_1>();
    registry.Register<GameStepInGame_2>();
    registry.Register<GameStepUnlock>();
    registry.Register<GameStepEnd>();
    registry.Register<RevealValidateButton>();
    registry.Register<FlowFinishedPanel>();
    registry.Register<UnlockedItemPreview>();
}

} // namespace ui
