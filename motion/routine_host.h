// `RoutineHost`: the hidden script every motion of the toolkit runs on, so that callers start
// timed changes without owning a scheduler and a motion is not stopped by deactivating its target.
//
// The host lives on a node of the current scene, created on first use. Loading another scene
// destroys it with every motion it runs; the next use creates a fresh one. The live host is
// per-engine state (EngineLocal), so a new engine starts without one. Relies on the scene layer.
#pragma once

#include "motion/actions/motion_batch.h"
#include "platform/core/engine_object.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/scene/engine_local.h"
#include "platform/scene/node_script.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace VexmorLibrary::Core {

class RoutineHost final : public platform::NodeScript {
    TUFT_SCRIPT(RoutineHost)
public:
    // The name of the node the host is created on.
    static constexpr std::string_view kNodeName = "[Motion Routine Host]";

    // The live host, created (with its node) when there is none or when it was destroyed or is
    // about to be.
    static RoutineHost& Instance();

    // Stops one motion: it keeps the value of its last step and never calls back.
    static void StopOne(const platform::RoutineHandle& routine);
    // Stops every motion started through the toolkit.
    static void StopAll();

    void OnCreate() override;

    // The straight moves and scales running on this host (motion_batch.h), and the one routine
    // that steps them: started when the first motion joins, ended when none is left.
    Actions::detail::MotionBatch& Batch() { return m_batch; }
    void JoinBatch(std::uint32_t id, const Actions::detail::BatchedMotion& motion,
                   std::function<void()> onComplete, VexmorOperation::EaseMethod ease);

private:
    static platform::TimedRoutine DriveBatch(platform::Handle<RoutineHost> host);

    Actions::detail::MotionBatch m_batch;
    platform::RoutineHandle m_driver;
    static inline platform::EngineLocal<platform::Handle<RoutineHost>> _instance;
};

} // namespace VexmorLibrary::Core
