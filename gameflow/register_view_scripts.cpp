// Registers the camera rig and state screen scripts, so that content documents can name them.
#include "gameflow/bounds_hint_path.h"
#include "gameflow/camera_manager.h"
#include "gameflow/camera_shake.h"
#include "gameflow/dot.h"
#include "gameflow/drag_to_place_hint_path.h"
#include "gameflow/game_screen_custom.h"
#include "gameflow/gesture_hint.h"
#include "gameflow/letter_hint_path.h"
#include "gameflow/level_number_label.h"
#include "gameflow/progress_bar_custom.h"
#include "gameflow/progress_dots_custom.h"
#include "gameflow/progress_module.h"
#include "gameflow/register_scripts.h"
#include "gameflow/restart_level_button.h"
#include "gameflow/screen_base.h"
#include "gameflow/screen_manager.h"

namespace gameflow {

// Hands the caller's registry one script type per call, given as a template argument, so a further
// screen or camera script needs both its include above and a line here. No script object is made
// here by this code itself, and nothing is kept between calls.
void RegisterViewScripts(platform::ScriptRegistry& registry) {
    registry.Register<CameraManager>();
    registry.Register<CameraShake>();
    registry.Register<ScreenManager>();
    registry.Register<ScreenBase>();
    registry.Register<GameScreenCustom>();
    // ProgressModule reaches its bar and dots through handles to the next two types, so content
    // that fills both fields names all three scripts.
    registry.Register<ProgressModule>();
    registry.Register<ProgressBarCustom>();
    registry.Register<ProgressDotsCustom>();
    registry.Register<Dot>();
    registry.Register<RestartLevelButton>();
    registry.Register<LevelNumberLabel>();
    registry.Register<GestureHint>();
    registry.Register<LetterHintPath>();
    registry.Register<BoundsHintPath>();
    registry.Register<DragToPlaceHintPath>();
}

} // namespace gameflow
