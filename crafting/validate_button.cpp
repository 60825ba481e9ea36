#include "crafting/validate_button.h"

#include "gameflow/game_manager.h"
#include "gameflow/step_manager.h"
#include "platform/serialization/field_visitor.h"
#include "platform/tween/tweens.h"

namespace crafting {

void ValidateButton::PassToNextStep() {
    gameflow::GameManager::Instance()->CurrentLevel->PlayVFX();
    platform::SceneNode& group = *Step1Parent;
    const platform::SceneNode& pose = *Step2Parent;
    // Stopped where they are: a second press glides on from the current pose, and only the last
    // glide's rotation advances the step.
    platform::Tweens::KillTweensOf(group);
    platform::Tweens::Move(group, pose.Position(), kGlideDuration);
    platform::Tweens::Rotate(group, pose.EulerAngles(), kGlideDuration).OnComplete(*this, [] {
        gameflow::GameManager::Instance()->UpdateStep();
    });
}

void ValidateButton::OnEnabled() {
    m_ValidateBtn->AddListener<&ValidateButton::PassToNextStep>(this);
}

void ValidateButton::OnDestroyed() {
    if (m_ValidateBtn) {
        m_ValidateBtn->RemoveAllListeners();
    }
}

void ValidateButton::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "Step1Parent", Step1Parent);
    Field(visitor, "Step2Parent", Step2Parent);
    Field(visitor, "m_ValidateBtn", m_ValidateBtn);
}

} // namespace crafting
