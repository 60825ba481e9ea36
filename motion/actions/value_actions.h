// Motions of a single float: `FillImageUI` drives a UI image's fill amount, `Interpolation`
// hands each step's value to a callback. Both take their start and end from their arguments and
// clamp the eased value to [0, 1].
//
// `Interpolation` calls its value callback on interpolated steps only; its final frame calls the
// completion callback alone, so the last value delivered is that of the step that completed the
// duration. Without a value callback it still runs and completes, as a timer. Relies on
// action_routine.h and the UI layer's Image.
#pragma once

#include "motion/vexmor_operation.h"
#include "platform/core/engine_object.h"
#include "platform/routines/timed_routine.h"
#include "platform/ui/image.h"

#include <functional>

namespace VexmorLibrary::Core::Actions {

namespace detail {
struct ActionRoutine;
} // namespace detail

class FillImageUI final : public VexmorOperation, public IVexmorOperation {
public:
    FillImageUI(platform::Image& _target, float _startValue, float _endValue, float _duration,
                float _delay, EaseMethod _easingMethod, std::function<void()> _onComplete);

    platform::TimedRoutine Execute() const override;

    float startValue;

private:
    friend struct detail::ActionRoutine;
    void ApplyStep(float e);
    void ApplyEnd();

    std::function<void()> OnComplete;
    platform::Handle<platform::Image> target;
    float endValue;
    float duration;
    float delay;
};

class Interpolation final : public VexmorOperation, public IVexmorOperation {
public:
    Interpolation(float _startValue, float _endValue, float _duration, float _delay,
                  std::function<void(float)> _callback, EaseMethod _easingMethod,
                  std::function<void()> _onComplete);

    platform::TimedRoutine Execute() const override;

    float startValue;

private:
    friend struct detail::ActionRoutine;
    void ApplyStep(float e);
    void ApplyEnd() {}

    std::function<void()> OnComplete;
    std::function<void(float)> callback;
    float endValue;
    float duration;
    float delay;
};

} // namespace VexmorLibrary::Core::Actions
