// Finding the progression, the rows and the level table in a scene, and comparing.
#include "ui/unlock_order_check.h"

#include "gameflow/game_manager.h"
#include "gameflow/mesh_level.h"
#include "gameflow/step_manager.h"
#include "ui/horizontal_scroller.h"
#include "ui/progress_manager.h"
#include "ui/unlock_schedule.h"

#include <algorithm>
#include <optional>

namespace ui {
namespace {

// Active itself and under active parents: what would be active once the scene loads.
bool WouldBeActive(const platform::SceneNode& node) {
    for (const platform::SceneNode* n = &node; n != nullptr; n = n->Parent()) {
        if (!n->ActiveSelf()) {
            return false;
        }
    }
    return true;
}

template <class T>
T* FindInSubtree(const platform::SceneNode& node) {
    if (WouldBeActive(node)) {
        for (T* script : node.GetScripts<T>()) {
            if (script->Enabled()) {
                return script;
            }
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (T* found = FindInSubtree<T>(node.Child(i))) {
            return found;
        }
    }
    return nullptr;
}

// The first script of type T the scene's search would find once loaded, in scene order.
template <class T>
T* FindInScene(const platform::Scene& scene) {
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        if (T* found = FindInSubtree<T>(scene.Root(i))) {
            return found;
        }
    }
    return nullptr;
}

// The row behind a game-manager reference, when it locks its items by the progression.
const HorizontalScroller* ProgressRow(const platform::Handle<gameflow::ItemRow>& role) {
    const auto* row = dynamic_cast<const HorizontalScroller*>(role.Get());
    return row != nullptr && row->useProgressSystem ? row : nullptr;
}

std::string LevelLabel(int key, const gameflow::MeshLevel& level) {
    std::string label = "level " + std::to_string(key);
    for (const platform::Sprite* sprite : {level.ReferenceImage.Get(), level.OutlineLetter.Get()}) {
        if (sprite != nullptr && !sprite->Path().empty()) {
            return label + " (" + sprite->Path() + ")";
        }
    }
    return label;
}

struct RowCheck {
    const HorizontalScroller* row;
    const char* itemName;
    int gameflow::MeshLevel::*correct;
};

} // namespace

std::vector<std::string> CheckUnlockOrder(const platform::Scene& scene, std::string_view document) {
    std::vector<std::string> problems;
    const ProgressManager* progress = FindInScene<ProgressManager>(scene);
    const gameflow::GameManager* game = FindInScene<gameflow::GameManager>(scene);
    if (progress == nullptr || game == nullptr) {
        return problems;
    }
    const gameflow::StepManager* table = game->CurrentLevel.Get();
    const RowCheck rows[] = {
        {ProgressRow(game->EyesSelector), "eye", &gameflow::MeshLevel::CorrectEye},
        {ProgressRow(game->MouthSelector), "mouth", &gameflow::MeshLevel::CorrectMouth},
    };
    if (table == nullptr || std::none_of(std::begin(rows), std::end(rows),
                                         [](const RowCheck& c) { return c.row != nullptr; })) {
        return problems;
    }

    // Long enough for every asked item that the rotation unlocks at all to be reached: a category
    // that is not full grows at least once per round of the records.
    const int tableSize = static_cast<int>(table->m_LevelsMesh.Count());
    int largestAsked = 0;
    for (const auto& [key, level] : table->m_LevelsMesh) {
        for (const RowCheck& c : rows) {
            if (c.row != nullptr) {
                largestAsked = std::max(largestAsked, level.*c.correct);
            }
        }
    }
    // An item beyond every full count is never unlocked by content whose counts start at most
    // full; the cap keeps a mistyped index from making the schedule huge.
    int largestFull = 0;
    for (const ProgressItem& record : progress->progressItems) {
        largestFull = std::max({largestFull, record.minMaxLevel.x, record.minMaxLevel.y});
    }
    const int rounds = static_cast<int>(progress->progressItems.size());
    const int levels = tableSize + rounds * (std::min(largestAsked, largestFull + tableSize) + 2);
    const UnlockSchedule schedule(progress->progressItems, levels);

    const std::string where = std::string(document) + ": " + table->Node().Path() + "/" +
                              std::string(table->TypeName()) + ": m_LevelsMesh: ";
    for (const auto& [key, level] : table->m_LevelsMesh) {
        // The level under key K is first played at stored level K; a key outside 0 .. size - 1
        // is never chosen.
        if (key < 0 || key >= tableSize) {
            continue;
        }
        for (const RowCheck& c : rows) {
            if (c.row == nullptr) {
                continue;
            }
            const int item = level.*c.correct;
            if (schedule.IsUnlockedAt(key, c.row->progressCat, item)) {
                continue;
            }
            const std::optional<int> from = schedule.FirstLevelUnlocking(c.row->progressCat, item);
            problems.push_back(
                where + LevelLabel(key, level) + " asks for " + c.itemName + " " +
                std::to_string(item) + ", " +
                (from ? "unlocked from level " + std::to_string(*from)
                      : "not unlocked in the first " + std::to_string(levels) + " levels"));
        }
    }
    return problems;
}

} // namespace ui
