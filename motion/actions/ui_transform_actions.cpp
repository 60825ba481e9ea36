// Capture and per-step values of the UI moves, turns and shakes.
#include "motion/actions/ui_transform_actions.h"

#include "motion/actions/action_routine.h"
#include "motion/actions/shake_routine.h"

#include <cmath>

namespace VexmorLibrary::Core::Actions {

using platform::Quat;
using platform::Vec2;

// Moves, turns and shakes UI elements from a state captured at construction. The move and the turn
// go through the standard routine, with ApplyStep blending from start to end and ApplyEnd setting
// the exact end, while the shake supplies only its swing and first target to the shared shake
// routine.
PositionUI::PositionUI(platform::RectTransform& _target, Vec2 _endValue, float _duration,
                       float _delay, EaseMethod _easingMethod, std::function<void()> _onComplete,
                       bool isAdd)
    : startValue(_target.AnchoredPosition()), OnComplete(std::move(_onComplete)), target(&_target),
      endValue(_endValue + (isAdd ? startValue : Vec2::Zero)), duration(_duration), delay(_delay) {
    easeMethod = detail::LinearIfEmpty(std::move(_easingMethod));
}

platform::TimedRoutine PositionUI::Execute() const {
    return detail::ActionRoutine::Standard(*this);
}

// From x 100 to x 300, an e of 0.5 gives 200, and an e of -0.1 stays at 100.
void PositionUI::ApplyStep(float e) {
    const float c = platform::mathf::Clamp01(e);
    target->SetAnchoredPosition(startValue + c * (endValue - startValue));
}

void PositionUI::ApplyEnd() {
    target->SetAnchoredPosition(endValue);
}

// The angle is in degrees about z alone. It becomes a quaternion at once, so whole turns are lost:
// 360 ends at the orientation it began with.
RotationUI::RotationUI(platform::SceneNode& _target, float _endValue, float _duration, float _delay,
                       EaseMethod _easingMethod, std::function<void()> _onComplete, bool isAdd)
    : startValue(_target.LocalRotation()), OnComplete(std::move(_onComplete)), target(&_target),
      endValue(Quat::Euler(0.0f, 0.0f, _endValue) * (isAdd ? startValue : Quat::Identity)),
      duration(_duration), delay(_delay) {
    easeMethod = detail::LinearIfEmpty(std::move(_easingMethod));
}

platform::TimedRoutine RotationUI::Execute() const {
    return detail::ActionRoutine::Standard(*this);
}

void RotationUI::ApplyStep(float e) {
    const float f = platform::mathf::Clamp01(detail::AtMost1(e));
    target->SetLocalRotation(Quat::Lerp(startValue, endValue, f));
}

void RotationUI::ApplyEnd() {
    target->SetLocalRotation(endValue);
}

ShakingUI::ShakingUI(platform::SceneNode& _target, float _intensity, int _nbrShaking,
                     float _duration, float _delay, EaseMethod _easingMethod,
                     std::function<void()> _onComplete)
    : startValue(_target.LocalRotation()), OnComplete(std::move(_onComplete)), target(&_target),
      move1Shake(Quat::Euler(0.0f, 0.0f, _intensity)), nbrShaking(_nbrShaking), duration(_duration),
      delay(_delay) {
    // This is the first swing's target; the routine replaces it in its own copy after each swing.
    endValue = startValue * move1Shake;
    easeMethod = detail::LinearIfEmpty(std::move(_easingMethod));
}

// With 4 swings over 2 seconds and an intensity of 10, the targets are +10, -10, +10 and -10
// degrees from the start, with nominal times of 0.25, 0.5, 0.5 and 0.5 seconds, then 0.25 seconds
// to return.
platform::TimedRoutine ShakingUI::Execute() const {
    return detail::ActionRoutine::Shake(*this);
}

} // namespace VexmorLibrary::Core::Actions
