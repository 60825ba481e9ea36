/*
 * Forwards a script's requests for routines, delayed calls and enabled changes to the engine,
 * which it reaches through the owning node. The script keeps no queue of its own and passes itself
 * as the owner, so stopping or cancelling everything touches just its own work. These calls need
 * the node to be set, which happens when the script is attached.
 */
#include "platform/scene/node_script.h"

#include "platform/log/log.h"
#include "platform/routines/timed_routine.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"

#include <algorithm>

namespace platform {

Engine& NodeScript::GetEngine() const {
    return m_node->GetEngine();
}

void NodeScript::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    // Stored before the engine is told, so the engine already sees the new value.
    m_enabled = enabled;
    GetEngine().OnScriptEnabledChanged(*this);
}

void NodeScript::VisitFields(FieldVisitor& /*visitor*/) {}

RoutineHandle NodeScript::StartRoutine(TimedRoutine routine) {
    // Tests the node alone: a disabled script on an active node gets past this check.
    if (!m_node->ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because node '" + m_node->Name() +
                   "' is inactive (" + std::string(TypeName()) + ")");
        return {};
    }
    return GetEngine().Routines().Start(this, std::move(routine));
}

void NodeScript::StopRoutine(const RoutineHandle& handle) {
    GetEngine().Routines().Stop(handle);
}

void NodeScript::StopAllRoutines() {
    GetEngine().Routines().StopAll(this);
}

void NodeScript::CallLater(std::string_view method, float seconds) {
    const auto methods = InvokableMethods();
    // Names must match exactly, and the first match wins if a name is listed twice.
    const auto it = std::find_if(methods.begin(), methods.end(),
                                 [&](const InvokableMethod& m) { return m.name == method; });
    if (it == methods.end()) {
        Log::Error("Method '" + std::string(method) + "' of " + std::string(TypeName()) +
                   " cannot be called by name: it is not among its callable methods");
        return;
    }
    // Copied out so that the delayed lambda holds a plain function pointer and no iterator into
    // the span.
    void (*call)(NodeScript&) = it->call;
    GetEngine().DelayedCalls().Schedule(this, method, seconds, [this, call] { call(*this); });
}

void NodeScript::CancelCall(std::string_view method) {
    GetEngine().DelayedCalls().Cancel(this, method);
}

void NodeScript::CancelAllCalls() {
    GetEngine().DelayedCalls().CancelAll(this);
}

bool NodeScript::IsCallPending(std::string_view method) const {
    return GetEngine().DelayedCalls().IsPending(this, method);
}

std::string NodeScript::DescribeForLog() const {
    // A script has no node before it is attached, so the path is then left empty.
    return std::string(TypeName()) + " on node '" + (m_node != nullptr ? m_node->Path() : "") + "'";
}

std::string NodeScript::DescribeObject() const {
    return (m_node != nullptr ? m_node->Name() : std::string()) + " (" + std::string(TypeName()) +
           ")";
}

} // namespace platform
