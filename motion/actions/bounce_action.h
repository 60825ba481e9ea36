// `Bounce`: a two-phase change of a node's local scale - from the start to `value1` in
// `duration1`, then on to `value2` in `duration2`, with the same easing for both phases and the
// eased value clamped to [0, 1]. The start is the scale at the call, or zero when `isFrom0`.
// Each phase ends with its exact value; the second phase's first step follows in the same frame.
// Relies on action_routine.h.
#pragma once

#include "motion/vexmor_operation.h"
#include "platform/core/engine_object.h"
#include "platform/math/vec3.h"
#include "platform/routines/timed_routine.h"
#include "platform/scene/scene_node.h"

#include <functional>

namespace VexmorLibrary::Core::Actions {

class Bounce final : public VexmorOperation, public IVexmorOperation {
public:
    Bounce(platform::SceneNode& _target, platform::Vec3 _value1, platform::Vec3 _value2,
           float _duration1, float _duration2, float _delay, EaseMethod _easingMethod,
           std::function<void()> _onComplete, bool isFrom0);

    platform::TimedRoutine Execute() const override;

    platform::Vec3 startValue;

private:
    static platform::TimedRoutine Run(Bounce action);

    std::function<void()> OnComplete;
    platform::Handle<platform::SceneNode> target;
    platform::Vec3 value1;
    platform::Vec3 value2;
    float duration1;
    float duration2;
    float delay;
};

} // namespace VexmorLibrary::Core::Actions
