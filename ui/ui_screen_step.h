// UIScreenStep: one step of a menu screen, a child node of the screen's steps container. Hidden
// (node inactive) until its steps manager shows it; it reports itself complete with
// OnCompleteStep. The kinds of step (tap to continue, choose then validate, validate) derive from
// it and decide when that happens.
// Relies on the engine's events and scene nodes.
#pragma once

#include "platform/events/event.h"
#include "platform/scene/node_script.h"

namespace ui {

class UIScreenStep : public platform::NodeScript {
    TUFT_SCRIPT(UIScreenStep)
public:
    using StepEvent = platform::Event<void(UIScreenStep&)>;

    // Raised when the step is complete.
    StepEvent OnCompleteStep;
    // Position of the step's node among the children of the steps container (from 0); set at
    // start-up.
    int stepIndex = 0;

    // Called once by the steps manager at start-up; the base has nothing to prepare.
    virtual void InitStep();
    // Activates the step's node.
    virtual void ShowStep();
    // Deactivates the step's node.
    virtual void HideStep();
    // Raises OnCompleteStep with the step.
    virtual void CompleteStep();

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace ui
