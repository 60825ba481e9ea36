// Turns of a node: `LocalRotation` in the parent's space, `Rotation` in world space.
//
// The start is the node's current rotation read as Euler angles and converted back (at the
// call). The end is `_endValue` ⊗ Q, Q being the start when `isAdd` and the identity otherwise:
// an added turn is applied after the start, in the parent's (or the world's) frame. Each step is
// a normalised linear blend along the shorter arc with the eased value clamped to [0, 1]. Relies
// on action_routine.h.
#pragma once

#include "motion/vexmor_operation.h"
#include "platform/core/engine_object.h"
#include "platform/math/quat.h"
#include "platform/routines/timed_routine.h"
#include "platform/scene/scene_node.h"

#include <functional>

namespace VexmorLibrary::Core::Actions {

namespace detail {
struct ActionRoutine;
} // namespace detail

class LocalRotation final : public VexmorOperation, public IVexmorOperation {
public:
    LocalRotation(platform::SceneNode& _target, platform::Quat _endValue, float _duration,
                  float _delay, EaseMethod _easingMethod, std::function<void()> _onComplete,
                  bool isAdd);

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

class Rotation final : public VexmorOperation, public IVexmorOperation {
public:
    Rotation(platform::SceneNode& _target, platform::Quat _endValue, float _duration, float _delay,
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

} // namespace VexmorLibrary::Core::Actions
