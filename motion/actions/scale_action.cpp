// The scale change's capture and per-step value.
#include "motion/actions/scale_action.h"

#include "motion/actions/action_routine.h"

namespace VexmorLibrary::Core::Actions {

using platform::Vec3;

// Scales a node from its captured local scale to an absolute end, either in its own routine or in
// the host's batch, with the same blend in both.
Scale::Scale(platform::SceneNode& _target, Vec3 _endValue, float _duration, float _delay,
             EaseMethod _easingMethod, std::function<void()> _onComplete)
    : startValue(_target.LocalScale()), OnComplete(std::move(_onComplete)), target(&_target),
      endValue(_endValue), duration(_duration), delay(_delay) {
    easeMethod = detail::LinearIfEmpty(std::move(_easingMethod));
}

platform::TimedRoutine Scale::Execute() const {
    return detail::ActionRoutine::Standard(*this);
}

// Needs no fallback to the standard routine, since a scale change has no curved form.
platform::TimedRoutine Scale::ExecuteBatched() const {
    return detail::ActionRoutine::Batched(*this, detail::BatchedKind::Scale);
}

// From 1 to 3, an e of 0.5 gives 2 and an e of 1.2 stays at 3.
void Scale::ApplyStep(float e) {
    target->SetLocalScale(startValue + platform::mathf::Clamp01(e) * (endValue - startValue));
}

void Scale::ApplyEnd() {
    target->SetLocalScale(endValue);
}

} // namespace VexmorLibrary::Core::Actions
