// The node shake's capture; the swinging itself is shared with the UI shake.
#include "motion/actions/shaking_action.h"

#include "motion/actions/shake_routine.h"

namespace VexmorLibrary::Core::Actions {

using platform::Quat;
using platform::Vec3;

// Prepares a shake by capturing the node's rotation and building one swing from the axes and
// intensity, then leaves the motion to the shared shake routine, which works on its own copy of
// the action.
Shaking::Shaking(platform::SceneNode& _target, Vec3 _axes, Vec3 _intensity, int _nbrShaking,
                 float _duration, float _delay, EaseMethod _easingMethod,
                 std::function<void()> _onComplete)
    : startValue(_target.LocalRotation()), OnComplete(std::move(_onComplete)), target(&_target),
      move1Shake(
          Quat::Euler(_axes.x * _intensity.x, _axes.y * _intensity.y, _axes.z * _intensity.z)),
      nbrShaking(_nbrShaking), duration(_duration), delay(_delay) {
    // Set in the body because move1Shake is declared after endValue and so is not yet built when
    // endValue is initialised.
    endValue = startValue * move1Shake;
    easeMethod = detail::LinearIfEmpty(std::move(_easingMethod));
}

platform::TimedRoutine Shaking::Execute() const {
    return detail::ActionRoutine::Shake(*this);
}

} // namespace VexmorLibrary::Core::Actions
