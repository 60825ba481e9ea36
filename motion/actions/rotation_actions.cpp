// Start and end capture and the per-step blend of the rotations.
#include "motion/actions/rotation_actions.h"

#include "motion/actions/action_routine.h"

#include <cmath>

namespace VexmorLibrary::Core::Actions {

using platform::Quat;

namespace {
// Turns a node from its captured rotation to a fixed end, in local or world space, by blending two
// quaternions. Each constructor settles both ends, Execute hands the action to the standard
// routine, and both ApplyStep methods share this clamp so that an overshooting curve never turns
// past either end.
float BlendFraction(float e) {
    return platform::mathf::Clamp01(detail::AtMost1(e));
}
} // namespace

// startValue is declared before endValue, so the end's initialiser can already read it. The given
// turn stands on the left of the product; swapping the factors would apply it about the node's own
// axes.
LocalRotation::LocalRotation(platform::SceneNode& _target, Quat _endValue, float _duration,
                             float _delay, EaseMethod _easingMethod,
                             std::function<void()> _onComplete, bool isAdd)
    : startValue(Quat::Euler(_target.LocalEulerAngles())), OnComplete(std::move(_onComplete)),
      target(&_target), endValue(_endValue * (isAdd ? startValue : Quat::Identity)),
      duration(_duration), delay(_delay) {
    easeMethod = detail::LinearIfEmpty(std::move(_easingMethod));
}

platform::TimedRoutine LocalRotation::Execute() const {
    return detail::ActionRoutine::Standard(*this);
}

void LocalRotation::ApplyStep(float e) {
    target->SetLocalRotation(Quat::Lerp(startValue, endValue, BlendFraction(e)));
}

void LocalRotation::ApplyEnd() {
    target->SetLocalRotation(endValue);
}

Rotation::Rotation(platform::SceneNode& _target, Quat _endValue, float _duration, float _delay,
                   EaseMethod _easingMethod, std::function<void()> _onComplete, bool isAdd)
    : startValue(Quat::Euler(_target.EulerAngles())), OnComplete(std::move(_onComplete)),
      target(&_target), endValue(_endValue * (isAdd ? startValue : Quat::Identity)),
      duration(_duration), delay(_delay) {
    easeMethod = detail::LinearIfEmpty(std::move(_easingMethod));
}

platform::TimedRoutine Rotation::Execute() const {
    return detail::ActionRoutine::Standard(*this);
}

// Only the two orientations count, not the angle asked for: a 270 degree turn about one axis shows
// as 90 degrees the other way.
void Rotation::ApplyStep(float e) {
    target->SetRotation(Quat::Lerp(startValue, endValue, BlendFraction(e)));
}

void Rotation::ApplyEnd() {
    target->SetRotation(endValue);
}

} // namespace VexmorLibrary::Core::Actions
