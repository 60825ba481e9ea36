/*
 * Advances a bar and a circle every frame through their own setters, wrapping the stored values to
 * 0, and turns two arrow keys into dot steps. The bar and circle references must be set from the
 * first frame, the dots by the first key press.
 */
#include "ui/widgets/widgets_demo.h"

#include "platform/input/keys.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

namespace ui {

void WidgetsDemo::OnFrame() {
    ProgressBar& bar = *progressBar;
    ProgressCircle& circle = *progressCircle;
    bar.fillValue(bar.fillValue() + kStep);
    circle.fillValue(circle.fillValue() + kStep);
    if (bar.fillValue() >= 1.0f) {
        bar.fillValue(0.0f);
    }
    // The setter clamps to 1, so the comparison catches a step that would overshoot.
    if (circle.fillValue() >= 1.0f) {
        circle.fillValue(0.0f);
    }
    const platform::InputState& input = GetEngine().InputNow();
    if (input.KeyDownThisFrame(platform::Key::Left)) {
        progressDots->PreviousStep();
    }
    if (input.KeyDownThisFrame(platform::Key::Right)) {
        progressDots->NextStep();
    }
}

void WidgetsDemo::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "progressBar", progressBar);
    platform::Field(visitor, "progressCircle", progressCircle);
    platform::Field(visitor, "progressDots", progressDots);
}

} // namespace ui
