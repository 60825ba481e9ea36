// Showing the finished panel when the flow completes, and starting the scene over from it.
#include "ui/flow_finished_panel.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/serialization/field_visitor.h"

namespace ui {

void FlowFinishedPanel::OnCreate() {
    panel->SetActive(false);
}

// The flow and the button are used unchecked, so both must be set in the scene before the first
// frame.
void FlowFinishedPanel::OnBeforeFirstFrame() {
    flow->OnFlowCompleted.Add<&FlowFinishedPanel::OnFlowCompleted>(this);
    restartButton->OnMouseClick.Add<&FlowFinishedPanel::OnClickRestart>(this);
}

// Either object may already be gone when the scene is torn down, hence the checks. A survivor must
// drop its listener, or it would later call into this destroyed script.
void FlowFinishedPanel::OnDestroyed() {
    if (ScreenStepManager* manager = flow.Get()) {
        manager->OnFlowCompleted.Remove<&FlowFinishedPanel::OnFlowCompleted>(this);
    }
    if (UIButton* button = restartButton.Get()) {
        button->OnMouseClick.Remove<&FlowFinishedPanel::OnClickRestart>(this);
    }
}

void FlowFinishedPanel::OnFlowCompleted() {
    panel->SetActive(true);
}

void FlowFinishedPanel::OnClickRestart(UIButton& /*btn*/) {
    // Loads the scene this node belongs to by its own build index, so the same script works in
    // whichever scene it is placed.
    GetEngine().LoadScene(Node().GetScene().BuildIndex());
}

void FlowFinishedPanel::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "flow", flow);
    platform::Field(visitor, "panel", panel);
    platform::Field(visitor, "restartButton", restartButton);
}

} // namespace ui
