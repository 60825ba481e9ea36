// `Scale`: a change of a node's local scale from its scale at the call to `_endValue`, with the
// eased value clamped to [0, 1] so that no curve shows a scale beyond the end. Relies on
// action_routine.h.
#pragma once

#include "motion/vexmor_operation.h"
#include "platform/core/engine_object.h"
#include "platform/math/vec3.h"
#include "platform/routines/timed_routine.h"
#include "platform/scene/scene_node.h"

#include <functional>

namespace VexmorLibrary::Core::Actions {

namespace detail {
struct ActionRoutine;
} // namespace detail

class Scale final : public VexmorOperation, public IVexmorOperation {
public:
    Scale(platform::SceneNode& _target, platform::Vec3 _endValue, float _duration, float _delay,
          EaseMethod _easingMethod, std::function<void()> _onComplete);

    platform::TimedRoutine Execute() const override;
    // The same motion, stepped by the routine host's batch where it can be (motion_batch.h).
    platform::TimedRoutine ExecuteBatched() const;

    platform::Vec3 startValue;

private:
    friend struct detail::ActionRoutine;
    void ApplyStep(float e);
    void ApplyEnd();

    std::function<void()> OnComplete;
    platform::Handle<platform::SceneNode> target;
    platform::Vec3 endValue;
    float duration;
    float delay;
};

} // namespace VexmorLibrary::Core::Actions
