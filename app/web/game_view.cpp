// Reading the game for the page; see game_view.h.
#include "app/web/game_view.h"

#include "app/autoplay/screen_targets.h"
#include "crafting/deformat.h"
#include "gameflow/game_manager.h"
#include "gameflow/game_states.h"
#include "gameflow/storage_manager.h"
#include "gameflow/tog_vib.h"
#include "platform/camera/camera.h"
#include "ui/screen_step_manager.h"

#include <algorithm>
#include <cmath>

namespace tuft::web {

namespace {

// The screen box of the surface's mesh bounds: its eight corners through the node and the camera.
std::optional<platform::Rect> PadOnScreen(crafting::Deformat& felt) {
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr || !felt.mesh) {
        return std::nullopt;
    }
    const platform::Bounds bounds = felt.mesh->GetBounds();
    const platform::Vec3 lo = bounds.Min();
    const platform::Vec3 hi = bounds.Max();
    // Starting from infinities lets the first corner set all four limits, wherever on or off the
    // screen it lies.
    float minX = INFINITY;
    float minY = INFINITY;
    float maxX = -INFINITY;
    float maxY = -INFINITY;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the index picks low or high on one axis: corner 5 (binary 101) is high x,
        // low y, high z.
        const platform::Vec3 local{(corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                                   (corner & 4) != 0 ? hi.z : lo.z};
        const platform::Vec3 screen = camera->WorldToScreenPoint(felt.Node().TransformPoint(local));
        // A corner level with or behind the camera has no meaningful screen position, so one such
        // corner discards the whole box rather than stretching it.
        if (!std::isfinite(screen.x) || !std::isfinite(screen.y) || screen.z <= 0.0f) {
            return std::nullopt;
        }
        minX = std::min(minX, screen.x);
        minY = std::min(minY, screen.y);
        maxX = std::max(maxX, screen.x);
        maxY = std::max(maxY, screen.y);
    }
    // Stored as a corner and a size: x from 100 to 400 gives a width of 300. Nothing is clipped to
    // the screen, so the box can reach past its edges.
    return platform::Rect{minX, minY, maxX - minX, maxY - minY};
}

} // namespace

GameView ReadGameView(platform::Engine& engine) {
    GameView view;
    ReadGameView(engine, view);
    return view;
}

// Refills a view the caller keeps between reads. The optional fields are cleared first because the
// blocks below set them only when their script is found; otherwise a value from an unloaded scene
// would linger.
void ReadGameView(platform::Engine& engine, GameView& view) {
    view.step.reset();
    view.state.reset();
    view.feltProgress.reset();
    view.padOnScreen.reset();
    view.menuStep.reset();
    view.menuCompleted = false;
    view.hapticsToggle.reset();
    view.hapticsOn.reset();
    // Reads 0 when no level has been stored yet, so this field always holds a number.
    view.storedLevel = engine.Prefs().GetInt(gameflow::StorageManager::kCurrentLevelKey, 0);
    // Scene searches rather than the singletons' accessors, which log while none is loaded.
    if (const gameflow::GameManager* game = engine.FindScript<gameflow::GameManager>()) {
        view.step = game->Step;
        view.state = gameflow::GameStateName(game->GameState());
    }
    if (crafting::Deformat* felt = engine.FindScript<crafting::Deformat>()) {
        view.feltProgress = felt->ratio;
        // Can stay empty while the progress is set, for example when there is no main camera.
        view.padOnScreen = PadOnScreen(*felt);
    }
    if (const ui::ScreenStepManager* menu = engine.FindScript<ui::ScreenStepManager>()) {
        view.menuStep = menu->m_iCurrentStepIndex;
        view.menuCompleted = menu->isCompleted;
    }
    if (const gameflow::TogVib* haptics = engine.FindScript<gameflow::TogVib>()) {
        // The setting is reported whenever the script is found, but the toggle's touch point only
        // while its button exists and is enabled, so a page can know the state without having
        // anywhere to tap.
        view.hapticsOn = haptics->HapticsOn();
        if (const platform::PushButton* button = haptics->m_Button.Get();
            button != nullptr && button->Enabled()) {
            view.hapticsToggle = autoplay::TouchPointOf(engine, button->Node());
        }
    }
    autoplay::ReadLevelTargets(engine, view.targets);
}

} // namespace tuft::web
