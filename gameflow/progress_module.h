// ProgressModule: the level progress display of the playing screen, a fill bar and a row of step
// dots. Before its first frame it resets the bar, marks the dots and starts following the game
// manager's step updates, which mark the dots again: the dot of the current step in progress and
// the one before it completed. Relies on the game manager's step and step-update event.
#pragma once

#include "gameflow/progress_bar_custom.h"
#include "gameflow/progress_dots_custom.h"
#include "platform/scene/node_script.h"

namespace gameflow {

class ProgressModule : public platform::NodeScript {
    TUFT_SCRIPT(ProgressModule)
public:
    platform::Handle<ProgressBarCustom> progressBar;
    platform::Handle<ProgressDotsCustom> progressDots;

    // progressBar.InitProgressBar(), then UpdateStep().
    void InitProgressModule();
    // With s the game manager's step and n the number of dots: s = 0 puts dot 0 in progress;
    // 0 < s < n completes dot s − 1, then puts dot s in progress; s ≥ n changes nothing.
    void UpdateStep();

    void OnBeforeFirstFrame() override;
    void OnDestroyed() override;

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace gameflow
