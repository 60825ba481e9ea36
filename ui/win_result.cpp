// The verdict from the game manager's selections against the level's correct items.
#include "ui/win_result.h"

#include "gameflow/game_manager.h"
#include "gameflow/mesh_level.h"
#include "gameflow/step_manager.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace ui {

// The line break goes in front of a line, and only when one is already there, so the text never
// ends in a break. With the eyes and mouth wrong it is "The eyes were different\nThe mouth was
// different".
std::string WinResult::Differences(bool colourRight, bool eyesRight, bool mouthRight) {
    std::string lines;
    const auto add = [&lines](bool right, const char* line) {
        if (!right) {
            lines += (lines.empty() ? "" : "\n") + std::string(line);
        }
    };
    add(colourRight, "The colour was different");
    add(eyesRight, "The eyes were different");
    add(mouthRight, "The mouth was different");
    return lines;
}

void WinResult::OnEnabled() {
    // Without a game manager or level data there is no verdict to give: both early returns leave
    // the title, the details and the celebration node as they were.
    if (gameflow::GameManager::IsInstanceNull()) {
        platform::Log::Warning("WinResult: no game manager, so no level to compare with");
        return;
    }
    gameflow::GameManager& game = *gameflow::GameManager::Instance();
    if (!game.CurrentLevel || !game.CurrentLevel->HasCurrentLevelData()) {
        platform::Log::Warning("WinResult: the level has no data to compare with");
        return;
    }
    const gameflow::MeshLevel& level = game.CurrentLevel->CurrentLevelData();
    const std::string lines = Differences(game.SelectedColor() == level.CorrectColor,
                                          game.SelectedEye() == level.CorrectEye,
                                          game.SelectedMouth() == level.CorrectMouth);
    // An empty list of differences is itself the verdict of a perfect match, so title and details
    // cannot disagree.
    title->SetText(lines.empty() ? perfectText : differentText);
    if (details) {
        // Set even when empty, so that a perfect match clears the lines left by an earlier opening
        // of the screen.
        details->SetText(lines);
    }
    if (reference) {
        reference->SetSprite(level.ReferenceImage);
    }
    if (!celebrationPath.empty()) {
        // The path is looked up at each opening, and a node that is not found is skipped. This
        // method only hides the node; it does not show it again.
        if (platform::SceneNode* celebration = GetEngine().CurrentScene().Find(celebrationPath)) {
            celebration->SetActive(false);
        }
    }
}

void WinResult::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "title", title);
    Field(visitor, "details", details);
    Field(visitor, "reference", reference);
    Field(visitor, "perfectText", perfectText);
    Field(visitor, "differentText", differentText);
    Field(visitor, "celebrationPath", celebrationPath);
}

} // namespace ui
