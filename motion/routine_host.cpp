// The host's lazy creation and the stop operations.
#include "motion/routine_host.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"

#include <string>
#include <utility>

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

void RoutineHost::JoinBatch(std::uint32_t id, const Actions::detail::BatchedMotion& motion,
                            std::function<void()> onComplete, VexmorOperation::EaseMethod ease) {
    m_batch.Join(id, motion, std::move(onComplete), std::move(ease));
    if (!platform::Engine::Current().Routines().IsRunning(m_driver)) {
        m_driver = StartRoutine(DriveBatch(platform::Handle<RoutineHost>(this)));
    }
}

platform::TimedRoutine RoutineHost::DriveBatch(platform::Handle<RoutineHost> host) {
    for (;;) {
        co_await platform::NextFrame();
        RoutineHost* live = host.Get();
        if (live == nullptr) {
            co_return;
        }
        live->m_batch.Step(live);
        if (live->m_batch.Empty()) {
            co_return;
        }
    }
}

} // namespace VexmorLibrary::Core
