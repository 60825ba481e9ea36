// WidgetsPanel: the buttons of the widgets' demo scene, so that a person drives the widgets with
// the pointer: a step button moves the bar and the circle up by a tenth and the reverse bar down
// by one, and three buttons step the dots back, forward and to the start. Buttons and widgets are
// authored references; a missing one does nothing. Relies on the widgets and the UI push button.
#pragma once

#include "platform/scene/node_script.h"
#include "platform/ui/push_button.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/progress_circle.h"
#include "ui/widgets/progress_dots.h"

namespace ui {

class WidgetsPanel : public platform::NodeScript {
    TUFT_SCRIPT(WidgetsPanel)
public:
    static constexpr float kStep = 0.1f;

    platform::Handle<ProgressBar> bar;
    platform::Handle<ProgressBar> reverseBar;
    platform::Handle<ProgressCircle> circle;
    platform::Handle<ProgressDots> dots;
    platform::Handle<platform::PushButton> stepButton;
    platform::Handle<platform::PushButton> previousButton;
    platform::Handle<platform::PushButton> nextButton;
    platform::Handle<platform::PushButton> resetButton;

    void StepValues();
    void PreviousDot();
    void NextDot();
    void ResetDots();

    void OnEnabled() override;
    void OnDisabled() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace ui
