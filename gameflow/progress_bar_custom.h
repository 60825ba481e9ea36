// ProgressBarCustom: the playing screen's fill bar. The tools set its target fill; every physics
// step the displayed fill eases toward the target until it reaches 1. The first target of 1 or
// more since the last reset advances the level's step 0.8 s of game time later (a delayed named
// call, "UpdateStep"), and every step update resets the bar. Relies on the game manager's step
// and step-update event and the UI image's fill amount.
#pragma once

#include "platform/scene/node_script.h"
#include "platform/ui/image.h"

#include <span>

namespace gameflow {

class ProgressBarCustom : public platform::NodeScript {
    TUFT_SCRIPT(ProgressBarCustom)
public:
    static constexpr float kAdvanceDelay = 0.8f;

    // The displayed bar; its fill amount is the displayed fill.
    platform::Handle<platform::Image> imageFill;
    // The target fill, set by the tools.
    float m_fCurrentFillAmount = 0.0f;
    // Easing rate of the displayed fill toward the target, per second.
    float m_fSpeedFillAmount = 5.0f;
    // The step advance for the current step has been scheduled.
    bool m_Completed = false;

    // With a bar: clears m_Completed, the target and the displayed fill. Listens to step updates.
    void InitProgressBar();
    // Sets the target; the first _percent ≥ 1 since the last reset schedules UpdateStep.
    void SetFillAmount(float _percent);
    // Advances the game manager's step by one.
    void UpdateStep();

    std::span<const platform::InvokableMethod> InvokableMethods() const override;

    // The target and the displayed fill start at 0 each time the bar is enabled.
    void OnEnabled() override;
    void OnBeforeFirstFrame() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace gameflow
