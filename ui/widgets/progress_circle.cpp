/*
 * Drives a radial image and a label from a clamped value, with the image's own fill amount
 * deciding whether a write is shown or counts as completion. The parts are found at creation, the
 * start state is set before the first frame.
 */
#include "ui/widgets/progress_circle.h"

#include "platform/math/mathf.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"
#include "ui/widgets/value_label.h"
#include "ui/widgets/widget_parts.h"

namespace ui {

void ProgressCircle::OnCreate() {
    m_iFillImage = PartNamed<platform::Image>(Node(), "FillBackground");
    m_txtUnits = PartNamed<platform::TextLabel>(Node(), "Units");
}

// A value written before this point is replaced by 0.
void ProgressCircle::OnBeforeFirstFrame() {
    InitProgressBar();
}

void ProgressCircle::InitProgressBar() {
    m_iFillImage->SetColor(mainColor);
    m_txtUnits->SetColor(unitsColor);
    m_txtUnits->Node().SetActive(displayUnits);
    // Emptied first because UpdateProgressBar tests the image: one authored full would take the
    // completion branch instead.
    m_iFillImage->SetFillAmount(0.0f);
    m_fFillValue = 0.0f;
    UpdateProgressBar();
    m_bIsCompleted = false;
}

void ProgressCircle::fillValue(float value) {
    m_fFillValue = platform::mathf::Clamp01(value);
    UpdateProgressBar();
}

void ProgressCircle::UpdateProgressBar() {
    // Tests the fill left by the previous write, not the new value. After a full image, writing
    // 0.3 makes fillValue() return 0.3 while the image stays at 1.
    if (m_iFillImage->FillAmount() < 1.0f) {
        m_iFillImage->SetFillAmount(m_fFillValue);
        m_txtUnits->SetText(ProgressValueText(m_fFillValue, percentMode));
        OnUpdate.Raise();
        return;
    }
    if (m_bIsCompleted) {
        return;
    }
    m_bIsCompleted = true;
    OnComplete.Raise();
}

void ProgressCircle::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "mainColor", mainColor);
    platform::Field(visitor, "displayUnits", displayUnits);
    platform::Field(visitor, "percentMode", percentMode);
    platform::Field(visitor, "unitsColor", unitsColor);
}

} // namespace ui
