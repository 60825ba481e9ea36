/*
 * Fills an engine's registries with what content may refer to by name. Script types go in one
 * subsystem at a time, each through its own register function, and the same registry's event table
 * then receives the events of buttons, item rows and the game manager. Data asset types go into a
 * separate registry through a separate call, so a caller that needs both must make both calls.
 */
#include "app/register_game_scripts.h"

#include "analytics/register_scripts.h"
#include "crafting/register_scripts.h"
#include "foundation/register_scripts.h"
#include "gameflow/game_manager.h"
#include "gameflow/register_level_data_assets.h"
#include "gameflow/register_scripts.h"
#include "movement/register_scripts.h"
#include "platform/components/register_engine_scripts.h"
#include "ui/horizontal_scroller.h"
#include "ui/register_scripts.h"
#include "ui/scroll_item.h"
#include "ui/ui_button.h"

namespace tuft {

namespace {

// The game's events that content can name (a sound cue on a button's click, on the level's
// completion): the buttons', the item rows' and the game manager's static ones.
void RegisterGameEvents(platform::NamedEvents& events) {
    using ui::UIButton;
    // Pairs the name written in content with a function that finds the event on a given component.
    // The "-> auto&" matters: without it the lambda would return by value, and a listener would be
    // added to a copy instead of the button's own event. The string is what content matches, so
    // the member can be renamed without touching content, but the string cannot.
    events.Add<UIButton>(
        "OnMouseClick", [](UIButton & b) -> auto& { return b.OnMouseClick; });
    events.Add<UIButton>(
        "OnMouseDown", [](UIButton & b) -> auto& { return b.OnMouseDown; });
    events.Add<UIButton>(
        "OnMouseUp", [](UIButton & b) -> auto& { return b.OnMouseUp; });
    events.Add<ui::HorizontalScroller>(
        "OnItemIsSelected",
        [](ui::HorizontalScroller & row) -> auto& { return row.OnItemIsSelected; });
    events.Add<ui::HorizontalScroller>(
        "OnLockedItemTapped",
        [](ui::HorizontalScroller & row) -> auto& { return row.OnLockedItemTapped; });
    events.Add<ui::ScrollItem>(
        "OnLockedTap", [](ui::ScrollItem & item) -> auto& { return item.OnLockedTap; });
    using gameflow::GameManager;
    // These events are static, so the function takes no component and calls the class's accessor
    // instead. With no component type in the call, the name itself carries the class, as in
    // "GameManager.OnStepUpdate".
    events.AddSceneEvent(
        "GameManager.OnGameStateChange",
        []() -> auto& { return GameManager::OnGameStateChange(); });
    events.AddSceneEvent(
        "GameManager.OnLevelLoaded", []() -> auto& { return GameManager::OnLevelLoaded(); });
    events.AddSceneEvent(
        "GameManager.OnLevelStarted", []() -> auto& { return GameManager::OnLevelStarted(); });
    events.AddSceneEvent(
        "GameManager.OnLevelComplete", []() -> auto& { return GameManager::OnLevelComplete(); });
    events.AddSceneEvent(
        "GameManager.OnLevelFailed", []() -> auto& { return GameManager::OnLevelFailed(); });
    events.AddSceneEvent(
        "GameManager.OnStepUpdate", []() -> auto& { return GameManager::OnStepUpdate(); });
}

} // namespace

void RegisterGameScripts(platform::ScriptRegistry& registry) {
    platform::RegisterEngineScripts(registry);
    foundation::RegisterScripts(registry);
    gameflow::RegisterScripts(registry);
    ui::RegisterScripts(registry);
    analytics::RegisterScripts(registry);
    crafting::RegisterScripts(registry);
    movement::RegisterScripts(registry);
    RegisterGameEvents(registry.Events());
}

void RegisterGameDataAssets(platform::DataAssetRegistry& registry) {
    gameflow::RegisterLevelDataAssets(registry);
}

} // namespace tuft
