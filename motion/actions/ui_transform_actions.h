// The UI variants of moving and turning: `PositionUI` moves a UI element's anchored position,
// `RotationUI` turns a node about its z axis, `ShakingUI` swings it about z and back.
//
// `PositionUI` starts from the anchored position at the call and ends at `_endValue` (plus the
// start when `isAdd`), the eased value clamped to [0, 1]. `RotationUI` starts from the local
// rotation at the call and ends at rotation(0, 0, `_endValue`) ⊗ (the start when `isAdd`), a
// normalised blend along the shorter arc. `ShakingUI` is the node shake of shaking_action.h with
// one swing of `_intensity` degrees about z. Relies on action_routine.h and the UI layer's
// RectTransform.
#pragma once

#include "motion/vexmor_operation.h"
#include "platform/core/engine_object.h"
#include "platform/math/quat.h"
#include "platform/math/vec2.h"
#include "platform/routines/timed_routine.h"
#include "platform/scene/scene_node.h"
#include "platform/ui/rect_transform.h"

#include <functional>

namespace VexmorLibrary::Core::Actions {

namespace detail {
struct ActionRoutine;
} // namespace detail

class PositionUI final : public VexmorOperation, public IVexmorOperation {
public:
    PositionUI(platform::RectTransform& _target, platform::Vec2 _endValue, float _duration,
               float _delay, EaseMethod _easingMethod, std::function<void()> _onComplete,
               bool isAdd);

    platform::TimedRoutine Execute() const override;

    platform::Vec2 startValue;

private:
    friend struct detail::ActionRoutine;
    void ApplyStep(float e);
    void ApplyEnd();

    std::function<void()> OnComplete;
    platform::Handle<platform::RectTransform> target;
    platform::Vec2 endValue;
    float duration;
    float delay;
};

class RotationUI final : public VexmorOperation, public IVexmorOperation {
public:
    RotationUI(platform::SceneNode& _target, float _endValue, float _duration, float _delay,
               EaseMethod _easingMethod, std::function<void()> _onComplete, bool isAdd);

    platform::TimedRoutine Execute() const override;

    platform::Quat startValue;

private:
    friend struct detail::ActionRoutine;
    void ApplyStep(float e);
    void ApplyEnd();

    std::function<void()> OnComplete;
    platform::Handle<platform::SceneNode> target;
    platform::Quat endValue;
    float duration;
    float delay;
};

class ShakingUI final : public VexmorOperation, public IVexmorOperation {
public:
    ShakingUI(platform::SceneNode& _target, float _intensity, int _nbrShaking, float _duration,
              float _delay, EaseMethod _easingMethod, std::function<void()> _onComplete);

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
