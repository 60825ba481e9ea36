/*
 * Keeps a clamped value and mirrors it on a slider and a label. OnCreate finds the parts and sets
 * the start state; after that each write goes through UpdateProgressBar, which either shows the
 * value or reports completion.
 */
#include "ui/widgets/progress_bar.h"

#include "platform/math/mathf.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"
#include "ui/widgets/value_label.h"
#include "ui/widgets/widget_parts.h"

namespace ui {

void ProgressBar::OnCreate() {
    m_slider = Node().GetScript<platform::Slider>();
    m_iFillImage = PartNamed<platform::Image>(Node(), "FillBackground");
    m_txtUnits = PartNamed<platform::TextLabel>(Node(), "Units");
    InitProgressBar();
}

void ProgressBar::InitProgressBar() {
    m_iFillImage->SetColor(mainColor);
    m_txtUnits->SetColor(unitsColor);
    m_txtUnits->Node().SetActive(displayUnits);
    const float start = isReverse ? 1.0f : 0.0f;
    m_slider->SetValue(start);
    m_fFillValue = start;
    // The start value is never the end value, so this call draws it and raises OnUpdate.
    UpdateProgressBar();
    m_bIsCompleted = false;
}

void ProgressBar::fillValue(float value) {
    m_fFillValue = platform::mathf::Clamp01(value);
    UpdateProgressBar();
}

void ProgressBar::UpdateProgressBar() {
    const bool shortOfEnd = isReverse ? m_fFillValue > 0.0f : m_fFillValue < 1.0f;
    if (shortOfEnd) {
        m_slider->SetValue(m_fFillValue);
        m_txtUnits->SetText(ProgressValueText(m_fFillValue, percentMode));
        OnUpdate.Raise();
        return;
    }
    // A lower value written after completion is shown again, but the flag stays set, so a second
    // arrival at the end is silent.
    if (m_bIsCompleted) {
        return;
    }
    // Set before raising, so a listener that writes the end value again does not raise OnComplete
    // twice.
    m_bIsCompleted = true;
    OnComplete.Raise();
}

void ProgressBar::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "isReverse", isReverse);
    platform::Field(visitor, "mainColor", mainColor);
    platform::Field(visitor, "displayUnits", displayUnits);
    platform::Field(visitor, "percentMode", percentMode);
    platform::Field(visitor, "unitsColor", unitsColor);
}

} // namespace ui
