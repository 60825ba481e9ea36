// The content check of the unlock order: in a built scene, every level of the level table must
// ask only for eyes and mouths that are unlocked when the level is first played on a fresh
// install. The rows named by the game manager's EyesSelector and MouthSelector tell, through
// their progressCat, which category of the scene's ProgressManager unlocks their items; the
// rotation is replayed by UnlockSchedule, one unlock per completed level.
//
// A scene without a ProgressManager, a game manager, its level table or rows that lock by the
// progression has nothing to check. The scene is only read: no script hook runs.
// Relies on the game manager and step manager (gameflow), HorizontalScroller and ProgressManager.
#pragma once

#include "platform/scene/scene.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// One line per level and row whose item is still locked when the level is played:
// "DOCUMENT: Level/StepManager: m_LevelsMesh: level 3 (sprites/letters/d_reference.png) asks
// for eye 4, unlocked from level 6" (or "..., not unlocked in the first N levels").
std::vector<std::string> CheckUnlockOrder(const platform::Scene& scene, std::string_view document);

} // namespace ui
