// Moves of a node's position, straight or along a cubic curve: `LocalPosition` in the parent's
// space, `Position` in world space.
//
// The constructor reads the start from the node (at the call) and fixes the end: `_endValue`,
// plus the start when `isAdd`. Entry points that take an explicit start write `startValue` after
// construction. Straight moves clamp the eased value to [0, 1]; a curved local move clamps it
// only above (below 0 it extrapolates backwards), a curved world move not at all (it overshoots
// along the curve until the final snap). Relies on action_routine.h and bezier_curve.h.
#pragma once

#include "motion/bezier_curve.h"
#include "motion/vexmor_operation.h"
#include "platform/core/engine_object.h"
#include "platform/math/vec3.h"
#include "platform/routines/timed_routine.h"
#include "platform/scene/scene_node.h"

#include <functional>
#include <optional>

namespace VexmorLibrary::Core::Actions {

namespace detail {
struct ActionRoutine;
} // namespace detail

class LocalPosition final : public VexmorOperation, public IVexmorOperation {
public:
    LocalPosition(platform::SceneNode& _target, platform::Vec3 _endValue, float _duration,
                  float _delay, std::optional<MathTools::BezierCurve> _bezierCurve,
                  EaseMethod _easingMethod, std::function<void()> _onComplete, bool isAdd);

    platform::TimedRoutine Execute() const override;
    // The same motion, stepped by the routine host's batch where it can be (motion_batch.h).
    platform::TimedRoutine ExecuteBatched() const;

    platform::Vec3 startValue;

private:
    friend struct detail::ActionRoutine;
    void ApplyStep(float e);
    void ApplyEnd();

    std::function<void()> OnComplete;
    platform::Handle<platform::SceneNode> target;
    platform::Vec3 endValue;
    float duration;
    float delay;
    std::optional<MathTools::BezierCurve> bezierCurve;
};

class Position final : public VexmorOperation, public IVexmorOperation {
public:
    Position(platform::SceneNode& _target, platform::Vec3 _endValue, float _duration, float _delay,
             std::optional<MathTools::BezierCurve> _bezierCurve, EaseMethod _easingMethod,
             std::function<void()> _onComplete, bool isAdd);

    platform::TimedRoutine Execute() const override;
    // The same motion, stepped by the routine host's batch where it can be (motion_batch.h).
    platform::TimedRoutine ExecuteBatched() const;

    platform::Vec3 startValue;

private:
    friend struct detail::ActionRoutine;
    void ApplyStep(float e);
    void ApplyEnd();

    std::function<void()> OnComplete;
    platform::Handle<platform::SceneNode> target;
    platform::Vec3 endValue;
    float duration;
    float delay;
    std::optional<MathTools::BezierCurve> bezierCurve;
};

} // namespace VexmorLibrary::Core::Actions
