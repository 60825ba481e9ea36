// `ButtonCall`: an authored click binding. Placed on a node with a PushButton, it calls the named
// method of the target script on every click of that button; the method is one the target allows
// to be called by name (NodeScript::InvokableMethods). An unknown name or a missing target is an
// error line at the click, and nothing is called. Relies on push_button.h and NodeScript.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/scene/node_script.h"
#include "platform/ui/push_button.h"

#include <string>

namespace platform {

class ButtonCall final : public NodeScript {
    TUFT_SCRIPT(ButtonCall)
public:
    Handle<NodeScript> target;
    std::string method;

    // What a click does.
    void Call();

    void OnEnabled() override;
    void OnDisabled() override;
    // "target", "method".
    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<PushButton> m_button;
};

} // namespace platform
