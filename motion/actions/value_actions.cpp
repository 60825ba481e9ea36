// Per-step values of the fill and free-float motions.
#include "motion/actions/value_actions.h"

#include "motion/actions/action_routine.h"

namespace VexmorLibrary::Core::Actions {

// Both ends of the fill come from the arguments, so the image's current fill amount is not read
// here.
FillImageUI::FillImageUI(platform::Image& _target, float _startValue, float _endValue,
                         float _duration, float _delay, EaseMethod _easingMethod,
                         std::function<void()> _onComplete)
    : startValue(_startValue), OnComplete(std::move(_onComplete)), target(&_target),
      endValue(_endValue), duration(_duration), delay(_delay) {
    // Calling an empty std::function throws, so an omitted easing is replaced before any run is
    // made.
    easeMethod = detail::LinearIfEmpty(std::move(_easingMethod));
}

platform::TimedRoutine FillImageUI::Execute() const {
    return detail::ActionRoutine::Standard(*this);
}

// From 0.2 to 0.8, e = 0.5 sets 0.5 and e = 1.1 is held at 0.8, so Back and Elastic curves lose
// their overshoot here.
void FillImageUI::ApplyStep(float e) {
    const float c = platform::mathf::Clamp01(e);
    target->SetFillAmount(startValue + c * (endValue - startValue));
}

// Writes the end value directly, so neither rounding nor an easing that does not finish at 1 can
// shift the resting fill.
void FillImageUI::ApplyEnd() {
    target->SetFillAmount(endValue);
}

Interpolation::Interpolation(float _startValue, float _endValue, float _duration, float _delay,
                             std::function<void(float)> _callback, EaseMethod _easingMethod,
                             std::function<void()> _onComplete)
    : startValue(_startValue), OnComplete(std::move(_onComplete)), callback(std::move(_callback)),
      endValue(_endValue), duration(_duration), delay(_delay) {
    easeMethod = detail::LinearIfEmpty(std::move(_easingMethod));
}

platform::TimedRoutine Interpolation::Execute() const {
    return detail::ActionRoutine::Standard(*this);
}

// From 10 to 20, e = 0.5 delivers 15, while e = -0.1, as EaseInBack can give, delivers 10.
void Interpolation::ApplyStep(float e) {
    if (!callback) {
        return;
    }
    const float c = platform::mathf::Clamp01(e);
    const float value = startValue + c * (endValue - startValue);
    platform::GuardedCall("motion value callback", nullptr, [&] { callback(value); });
}

} // namespace VexmorLibrary::Core::Actions
