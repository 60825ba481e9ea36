/*
 * Reads the scene afresh on each call and turns what it finds into touch points. ReadLevelTargets
 * clears the output, then works from the game manager to the level data, the step's own scripts
 * and last the pieces row, returning early where a link is missing. What was found before such a
 * return stays valid, and what follows stays empty. The two button finders also serve callers that
 * need the node itself rather than a point.
 */
#include "app/autoplay/level_targets.h"

#include "app/autoplay/screen_targets.h"
#include "crafting/bf_mowing_manager.h"
#include "crafting/object_spawner.h"
#include "crafting/validate_button.h"
#include "gameflow/game_manager.h"
#include "gameflow/restart_level_button.h"
#include "gameflow/step_manager.h"
#include "ui/horizontal_scroller.h"
#include "ui/scroll_item.h"

#include <cstdint>

namespace tuft::autoplay {

namespace {

std::optional<platform::Vec2>
ItemPoint(platform::Engine& engine, const platform::Handle<gameflow::ItemRow>& role, int index) {
    const auto* row = dynamic_cast<const ui::HorizontalScroller*>(role.Get());
    // The cast in the line above gives null for an empty role as well as for another kind of row.
    // A negative index is turned away before it is converted to an unsigned one.
    if (row == nullptr || !row->Node().ActiveInHierarchy() || index < 0 ||
        static_cast<std::size_t>(index) >= row->items.size()) {
        return std::nullopt;
    }
    const ui::ScrollItem* item = row->items[static_cast<std::size_t>(index)].Get();
    return item != nullptr ? TouchPointOf(engine, item->Node()) : std::nullopt;
}

} // namespace

const platform::SceneNode* ReachableValidateButton(platform::Engine& engine) {
    for (crafting::ValidateButton* validate : engine.FindScripts<crafting::ValidateButton>()) {
        const platform::PushButton* push = validate->m_ValidateBtn.Get();
        // Several validate scripts may exist at once; the first whose button is enabled and has a
        // touch point wins.
        if (push != nullptr && push->Enabled() && TouchPointOf(engine, push->Node())) {
            return &push->Node();
        }
    }
    return nullptr;
}

const platform::SceneNode* NextLevelButton(platform::Engine& engine) {
    const gameflow::RestartLevelButton* button = engine.FindScript<gameflow::RestartLevelButton>();
    return button != nullptr && button->m_Button ? &button->m_Button->Node() : nullptr;
}

void ReadLevelTargets(platform::Engine& engine, LevelTargets& out) {
    // Clearing comes before the first early return, so a caller reusing the same object never sees
    // targets from an earlier frame.
    out.colour.reset();
    out.eye.reset();
    out.mouth.reset();
    out.trimArea.reset();
    out.validate.reset();
    out.pieces.clear();
    out.creature.reset();
    out.next.reset();
    out.winning = false;

    // A scene search rather than the singleton's accessor, which logs while none is loaded.
    gameflow::GameManager* game = engine.FindScript<gameflow::GameManager>();
    if (game == nullptr) {
        return;
    }
    // Read before the level checks, so the button is still reported when there is no current level
    // data.
    if (const platform::SceneNode* next = NextLevelButton(engine)) {
        out.next = TouchPointOf(engine, *next);
    }
    gameflow::StepManager* level = game->CurrentLevel.Get();
    if (level == nullptr || !level->HasCurrentLevelData()) {
        return;
    }
    const gameflow::MeshLevel& data = level->CurrentLevelData();
    out.colour = ItemPoint(engine, game->ColorSelector, data.CorrectColor);
    out.eye = ItemPoint(engine, game->EyesSelector, data.CorrectEye);
    out.mouth = ItemPoint(engine, game->MouthSelector, data.CorrectMouth);
    if (const auto* grass = engine.FindScript<crafting::BF_MowingManager>();
        grass != nullptr && grass->totalMarker > 0) {
        out.trimArea = ScreenBoxOf(grass->grassBounds);
    }
    if (const platform::SceneNode* validate = ReachableValidateButton(engine)) {
        out.validate = TouchPointOf(engine, *validate);
    }
    // Two members differ only in their prefix: m_ObjectSpawner is the decoration script, while
    // ObjectSpawner, used below, is the row of pieces.
    const auto* spawner = dynamic_cast<const crafting::ObjectSpawner*>(game->m_ObjectSpawner.Get());
    if (spawner == nullptr) {
        return;
    }
    // Set before the row is checked, because the winning node may show while the row is hidden.
    out.winning = spawner->Winning && spawner->Winning->ActiveInHierarchy();
    const auto* pieces = dynamic_cast<const ui::HorizontalScroller*>(game->ObjectSpawner.Get());
    if (pieces == nullptr || !pieces->Node().ActiveInHierarchy()) {
        return;
    }
    for (const auto& item : pieces->items) {
        // A dropped item is inactive but keeps its slot in the row, so it has to be filtered out
        // here.
        if (item && item->Node().ActiveSelf()) {
            if (const std::optional<platform::Vec2> point = TouchPointOf(engine, item->Node())) {
                out.pieces.push_back(*point);
            }
        }
    }
    // The creature matters only as a place to drop something, so it is looked up only when a piece
    // can be touched.
    if (!out.pieces.empty()) {
        out.creature = CreatureTouchPoint(engine, static_cast<std::uint32_t>(spawner->m_ObjectDrop),
                                          crafting::ObjectSpawner::kDragRayLength);
    }
}

} // namespace tuft::autoplay
