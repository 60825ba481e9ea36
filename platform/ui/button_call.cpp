/*
 * Binds a click on the node's PushButton to a method of another script, chosen by name. Enabling
 * registers Call as a listener and disabling removes it, both through the handle kept in m_button;
 * the name is looked up anew at each click.
 */
#include "platform/ui/button_call.h"

#include "platform/log/log.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace platform {

void ButtonCall::OnEnabled() {
    m_button = Node().GetScript<PushButton>();
    if (PushButton* button = m_button.Get()) {
        button->AddListener<&ButtonCall::Call>(this);
    }
}

void ButtonCall::OnDisabled() {
    // Goes through the handle stored on enabling, so a button that has since gone is skipped.
    if (PushButton* button = m_button.Get()) {
        button->RemoveListener<&ButtonCall::Call>(this);
    }
}

void ButtonCall::Call() {
    NodeScript* script = target.Get();
    if (script == nullptr) {
        Log::Error("ButtonCall on " + Node().Path() + ": no target to call \"" + method + "\" on");
        return;
    }
    for (const InvokableMethod& invokable : script->InvokableMethods()) {
        if (invokable.name == method) {
            // The first entry with a matching name wins, and the loop ends there.
            invokable.call(*script);
            return;
        }
    }
    Log::Error("ButtonCall on " + Node().Path() + ": " + std::string(script->TypeName()) +
               " has no method \"" + method + "\" to call");
}

void ButtonCall::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "target", target);
    Field(visitor, "method", method);
}

} // namespace platform
