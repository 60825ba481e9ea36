// RestartLevelButton: binds a UI button to the game manager's RestartLevel, so that a click on the
// win screen's "next" button (or the fail screen's "retry") reloads the game scene, which starts
// the level the stored level number now selects. Buttons keep no authored listeners, so this
// script adds its own while enabled and removes exactly that one when disabled.
// Relies on the UI push button and the game manager.
#pragma once

#include "platform/scene/node_script.h"
#include "platform/ui/push_button.h"

namespace gameflow {

class RestartLevelButton : public platform::NodeScript {
    TUFT_SCRIPT(RestartLevelButton)
public:
    platform::Handle<platform::PushButton> m_Button;

    // GameManager.RestartLevel().
    void OnButtonPress();

    void OnEnabled() override;
    void OnDisabled() override;

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace gameflow
