// FlowFinishedPanel: the end of a menu flow a player can see. When the flow (ScreenStepManager)
// completes, its last screen and step stay shown and nothing more happens; this shows `panel`
// over them instead, saying the flow is finished, and a tap on its `restartButton` loads the scene
// again, so the flow starts over from its first entry.
// Sits on an active node (the panel itself starts inactive); listens from its first frame.
// Relies on ScreenStepManager's completion event, UIButton and the engine's scene loading.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"
#include "ui/screen_step_manager.h"
#include "ui/ui_button.h"

namespace ui {

class FlowFinishedPanel : public platform::NodeScript {
    TUFT_SCRIPT(FlowFinishedPanel)
public:
    // Authored: the flow whose completion shows the panel.
    platform::Handle<ScreenStepManager> flow;
    // Authored: the panel, hidden until the flow completes.
    platform::Handle<platform::SceneNode> panel;
    // Authored: the control on the panel that starts the flow over.
    platform::Handle<UIButton> restartButton;

    // Hides the panel.
    void OnCreate() override;
    void OnBeforeFirstFrame() override;
    void OnDestroyed() override;

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void OnFlowCompleted();
    void OnClickRestart(UIButton& btn);
};

} // namespace ui
