// ProgressDotsCustom: the row of step dots, one dot per step of the level (index = step index).
// The progress module marks them on every step update; the UI steps mark the current one
// directly. A dot index outside the list raises the engine's index-out-of-range error (logged
// where the engine called in), since the authored list is expected to hold one dot per step.
#pragma once

#include "gameflow/dot.h"
#include "platform/math/rgba.h"
#include "platform/scene/node_script.h"

#include <vector>

namespace gameflow {

class ProgressDotsCustom : public platform::NodeScript {
    TUFT_SCRIPT(ProgressDotsCustom)
public:
    std::vector<platform::Handle<Dot>> listDots;

    // The game manager's step.
    int m_iCurrentStep() const;

    void SetStepInProgress(int _stepIndex);
    void SetStepCompleted(int _stepIndex);
    // The dot of the game manager's current step in progress, or completed.
    void StartCurrentStep();
    void CompleteCurrentStep();
    // Dots need no set-up and ignore colours: both do nothing.
    void InitProgressDots();
    void ChangeMainColor(platform::Rgba _colorTop, platform::Rgba _colorBottom);

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    Dot& DotAt(int index) const;
};

} // namespace gameflow
