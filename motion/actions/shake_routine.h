// The swinging shake shared by the node and UI shakes: n swings of rotation S about the node's
// own axes, the first from the start to start ⊗ S in half a subdivision (duration / n), the next
// ones alternating between start ⊗ S⁻¹ and start ⊗ S in a full subdivision each, then an uneased
// return to the start in the last half subdivision. Each swing starts wherever the node actually
// is. A count of 0 or less makes no swing: one frame after the delay the node is set to the start
// and the callback runs. Relies on action_routine.h.
#pragma once

#include "motion/actions/action_routine.h"
#include "platform/math/quat.h"

namespace VexmorLibrary::Core::Actions::detail {

template <class Action>
platform::TimedRoutine ActionRoutine::Shake(Action action) {
    const platform::FrameTime& time = platform::Engine::Current().Time();
    const int swings = action.nbrShaking;
    const float subdivision = swings > 0 ? action.duration / static_cast<float>(swings) : 0.0f;
    const float halfSubdivision = subdivision / 2.0f;
    const FrameEase ease(action.easeMethod);
    platform::Quat origin = action.startValue;
    float t = 0.0f;
    if (action.delay > 0.0f) {
        co_await platform::WaitSeconds(action.delay);
    }
    if (swings <= 0) {
        co_await platform::NextFrame();
    }
    for (int i = 0; i < swings; ++i) {
        const float span = i == 0 ? halfSubdivision : subdivision;
        while (t < 1.0f) {
            t = AdvanceFraction(t, time.DeltaTime(), span);
            const float f = AtMost1(ease(t));
            action.target->SetLocalRotation(platform::Quat::Lerp(origin, action.endValue, f));
            co_await platform::NextFrame();
        }
        origin = action.target->LocalRotation();
        action.endValue = i % 2 == 0
                              ? action.startValue * platform::Quat::Inverse(action.move1Shake)
                              : action.startValue * action.move1Shake;
        t = 0.0f;
    }
    if (swings > 0) {
        action.endValue = action.startValue;
        while (t < 1.0f) {
            t = AtMost1(AdvanceFraction(t, time.DeltaTime(), halfSubdivision));
            action.target->SetLocalRotation(platform::Quat::Lerp(origin, action.startValue, t));
            co_await platform::NextFrame();
        }
    }
    action.target->SetLocalRotation(action.startValue);
    CallCompletion(action.OnComplete);
}

} // namespace VexmorLibrary::Core::Actions::detail
