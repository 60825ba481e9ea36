// The displayed fill eases in the fixed step, so a bar fills at the same pace at any frame rate;
// the step advance is a delayed named call in game time, so a paused game holds it back.
#include "gameflow/progress_bar_custom.h"

#include "gameflow/game_manager.h"
#include "platform/math/mathf.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

namespace gameflow {

namespace {
constexpr platform::InvokableMethod kInvokable[] = {
    platform::Invokable<&ProgressBarCustom::UpdateStep>("UpdateStep"),
};
} // namespace

void ProgressBarCustom::InitProgressBar() {
    if (!imageFill) {
        return;
    }
    m_Completed = false;
    m_fCurrentFillAmount = 0.0f;
    imageFill->SetFillAmount(0.0f);
}

void ProgressBarCustom::SetFillAmount(float _percent) {
    m_fCurrentFillAmount = _percent;
    if (_percent >= 1.0f && !m_Completed) {
        m_Completed = true;
        CallLater("UpdateStep", kAdvanceDelay);
    }
}

void ProgressBarCustom::UpdateStep() {
    GameManager::Instance()->UpdateStep();
}

std::span<const platform::InvokableMethod> ProgressBarCustom::InvokableMethods() const {
    return kInvokable;
}

void ProgressBarCustom::OnEnabled() {
    m_fCurrentFillAmount = 0.0f;
    if (imageFill) {
        imageFill->SetFillAmount(0.0f);
    }
}

void ProgressBarCustom::OnBeforeFirstFrame() {
    GameManager::OnStepUpdate().Add<&ProgressBarCustom::InitProgressBar>(this);
}

void ProgressBarCustom::OnPhysicsStep() {
    // Without a bar there is nothing to show.
    if (!imageFill) {
        return;
    }
    platform::Image& bar = *imageFill;
    const float shown = bar.FillAmount();
    if (shown < 1.0f) {
        const float rate =
            platform::mathf::Clamp01(m_fSpeedFillAmount * GetEngine().Time().FixedDeltaTime());
        bar.SetFillAmount(shown + (m_fCurrentFillAmount - shown) * rate);
    }
}

void ProgressBarCustom::OnDestroyed() {
    GameManager::OnStepUpdate().Remove<&ProgressBarCustom::InitProgressBar>(this);
}

void ProgressBarCustom::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "imageFill", imageFill);
    platform::Field(visitor, "m_fCurrentFillAmount", m_fCurrentFillAmount);
    platform::Field(visitor, "m_fSpeedFillAmount", m_fSpeedFillAmount);
    platform::Field(visitor, "m_Completed", m_Completed);
}

} // namespace gameflow
