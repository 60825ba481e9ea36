// WidgetsDemo: animates one bar and one circle by a fixed 0.001 a frame (not scaled by time),
// starting each again from 0 when it reaches 1, and steps the dots with the left and right arrow
// keys. ControlsDemo: a placeholder script with no fields and no behaviour. Relies on the three
// widgets and the engine's key input.
#pragma once

#include "platform/scene/node_script.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/progress_circle.h"
#include "ui/widgets/progress_dots.h"

namespace ui {

class WidgetsDemo : public platform::NodeScript {
    TUFT_SCRIPT(WidgetsDemo)
public:
    static constexpr float kStep = 0.001f;

    platform::Handle<ProgressBar> progressBar;
    platform::Handle<ProgressCircle> progressCircle;
    platform::Handle<ProgressDots> progressDots;

    void OnFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

class ControlsDemo : public platform::NodeScript {
    TUFT_SCRIPT(ControlsDemo)
};

} // namespace ui
