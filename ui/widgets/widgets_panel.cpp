/*
 * Connects four buttons to the widgets for as long as the panel is enabled. Each press runs one
 * handler, which reads a widget's current value or calls its step method and leaves limits and
 * events to the widget.
 */
#include "ui/widgets/widgets_panel.h"

#include "platform/serialization/field_visitor.h"

namespace ui {

namespace {

// The method is a template argument, so adding and removing name exactly the same listener.
template <auto Method>
void Listen(const platform::Handle<platform::PushButton>& button, WidgetsPanel* panel, bool on) {
    if (platform::PushButton* target = button.Get()) {
        if (on) {
            target->AddListener<Method>(panel);
        } else {
            target->RemoveListener<Method>(panel);
        }
    }
}

} // namespace

void WidgetsPanel::OnEnabled() {
    Listen<&WidgetsPanel::StepValues>(stepButton, this, true);
    Listen<&WidgetsPanel::PreviousDot>(previousButton, this, true);
    Listen<&WidgetsPanel::NextDot>(nextButton, this, true);
    Listen<&WidgetsPanel::ResetDots>(resetButton, this, true);
}

// Must mirror OnEnabled entry by entry; a listener left out here would stay registered with this
// panel's pointer.
void WidgetsPanel::OnDisabled() {
    Listen<&WidgetsPanel::StepValues>(stepButton, this, false);
    Listen<&WidgetsPanel::PreviousDot>(previousButton, this, false);
    Listen<&WidgetsPanel::NextDot>(nextButton, this, false);
    Listen<&WidgetsPanel::ResetDots>(resetButton, this, false);
}

// The setters clamp, so presses past an end keep the value at 0 or 1. From equal starts the bar
// completes on the press that reaches 1, the circle on the one after.
void WidgetsPanel::StepValues() {
    if (ProgressBar* up = bar.Get()) {
        up->fillValue(up->fillValue() + kStep);
    }
    if (ProgressBar* down = reverseBar.Get()) {
        // Going down completes only a bar with isReverse set; for others 0 is short of the end.
        down->fillValue(down->fillValue() - kStep);
    }
    if (ProgressCircle* round = circle.Get()) {
        round->fillValue(round->fillValue() + kStep);
    }
}

void WidgetsPanel::PreviousDot() {
    if (ProgressDots* row = dots.Get()) {
        row->PreviousStep();
    }
}

void WidgetsPanel::NextDot() {
    if (ProgressDots* row = dots.Get()) {
        row->NextStep();
    }
}

void WidgetsPanel::ResetDots() {
    if (ProgressDots* row = dots.Get()) {
        row->Reset();
    }
}

void WidgetsPanel::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "bar", bar);
    platform::Field(visitor, "reverseBar", reverseBar);
    platform::Field(visitor, "circle", circle);
    platform::Field(visitor, "dots", dots);
    platform::Field(visitor, "stepButton", stepButton);
    platform::Field(visitor, "previousButton", previousButton);
    platform::Field(visitor, "nextButton", nextButton);
    platform::Field(visitor, "resetButton", resetButton);
}

} // namespace ui
