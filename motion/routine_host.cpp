// The host's lazy creation and the stop operations.
#include "motion/routine_host.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"

#include <string>

namespace VexmorLibrary::Core {

RoutineHost& RoutineHost::Instance() {
    RoutineHost* host = _instance->Get();
    // A host whose node is already queued for destruction would take motions down with it at the
    // end of the frame; it counts as gone.
    if (host == nullptr || host->Node().IsDestroyPending()) {
        platform::SceneNode& node = platform::Engine::Current().CreateNode(std::string(kNodeName));
        // The creation hook stores the new host.
        node.AddScript<RoutineHost>();
        host = _instance->Get();
    }
    return *host;
}

void RoutineHost::StopOne(const platform::RoutineHandle& routine) {
    Instance().StopRoutine(routine);
}

void RoutineHost::StopAll() {
    Instance().StopAllRoutines();
}

void RoutineHost::OnCreate() {
    _instance->Reset(this);
}

} // namespace VexmorLibrary::Core
