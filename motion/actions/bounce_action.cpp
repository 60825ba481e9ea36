// The two-phase bounce routine: the standard routine run twice back to back, the first phase's
// final value written at the top of the frame in which the second phase begins.
#include "motion/actions/bounce_action.h"

#include "motion/actions/action_routine.h"

namespace VexmorLibrary::Core::Actions {

using platform::Vec3;

// The start scale is read here, not when the routine first runs, so changes made to the scale
// during the delay are overwritten by the first step.
Bounce::Bounce(platform::SceneNode& _target, Vec3 _value1, Vec3 _value2, float _duration1,
               float _duration2, float _delay, EaseMethod _easingMethod,
               std::function<void()> _onComplete, bool isFrom0)
    : startValue(isFrom0 ? Vec3::Zero : _target.LocalScale()), OnComplete(std::move(_onComplete)),
      target(&_target), value1(_value1), value2(_value2), duration1(_duration1),
      duration2(_duration2), delay(_delay) {
    easeMethod = detail::LinearIfEmpty(std::move(_easingMethod));
}

platform::TimedRoutine Bounce::Execute() const {
    return Run(*this);
}

// Takes the action by value so the coroutine frame owns it: the Bounce that Execute was called on
// may be gone while the routine still waits, and ease points into this copy.
platform::TimedRoutine Bounce::Run(Bounce action) {
    using platform::mathf::Clamp01;
    const platform::FrameTime& time = platform::Engine::Current().Time();
    const detail::FrameEase ease(action.easeMethod);
    float t = 0.0f;
    if (action.delay > 0.0f) {
        co_await platform::WaitSeconds(action.delay);
    }
    while (t < 1.0f) {
        t = detail::AdvanceFraction(t, time.DeltaTime(), action.duration1);
        // The clamp keeps an overshooting curve from passing value1: from 1 to 1.2, an eased 0.5
        // gives 1.1 and an eased 1.3 still gives 1.2.
        const float c = Clamp01(ease(t));
        action.target->SetLocalScale(action.startValue + c * (action.value1 - action.startValue));
        co_await platform::NextFrame();
    }
    action.target->SetLocalScale(action.value1);
    // The fraction restarts from 0 and any excess is dropped: with duration1 0.1 and steps of
    // 0.04, t runs 0.4, 0.8, 1.2, and the extra 0.2 does not shorten the second phase.
    t = 0.0f;
    while (t < 1.0f) {
        t = detail::AdvanceFraction(t, time.DeltaTime(), action.duration2);
        const float c = Clamp01(ease(t));
        action.target->SetLocalScale(action.value1 + c * (action.value2 - action.value1));
        co_await platform::NextFrame();
    }
    action.target->SetLocalScale(action.value2);
    detail::CallCompletion(action.OnComplete);
}

} // namespace VexmorLibrary::Core::Actions
