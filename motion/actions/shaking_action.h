// `Shaking`: swings a node's local rotation back and forth `_nbrShaking` times about its own
// axes and returns it to where it started, over `_duration` seconds in all (routine in
// shake_routine.h). One swing to the positive side is the rotation of the Euler angles
// `_axes` × `_intensity` (per component, degrees). The routine's own copy of `endValue` follows
// the current swing while it runs. Relies on action_routine.h.
#pragma once

#include "motion/vexmor_operation.h"
#include "platform/core/engine_object.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/routines/timed_routine.h"
#include "platform/scene/scene_node.h"

#include <functional>

namespace VexmorLibrary::Core::Actions {

namespace detail {
struct ActionRoutine;
} // namespace detail

class Shaking final : public VexmorOperation, public IVexmorOperation {
public:
    Shaking(platform::SceneNode& _target, platform::Vec3 _axes, platform::Vec3 _intensity,
            int _nbrShaking, float _duration, float _delay, EaseMethod _easingMethod,
            std::function<void()> _onComplete);

    platform::TimedRoutine Execute() const override;

    platform::Quat startValue;

private:
    friend struct detail::ActionRoutine;

    std::function<void()> OnComplete;
    platform::Handle<platform::SceneNode> target;
    platform::Quat endValue;
    platform::Quat move1Shake;
    int nbrShaking;
    float duration;
    float delay;
};

} // namespace VexmorLibrary::Core::Actions
