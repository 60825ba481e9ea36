// Start and end capture and the per-step placement of the position moves.
#include "motion/actions/position_actions.h"

#include "motion/actions/action_routine.h"

#include <cmath>

namespace VexmorLibrary::Core::Actions {

using MathTools::BezierCurve;
using platform::Vec3;

// Captures where a node is, fixes where it must go, and places it for each eased fraction. Local
// and world moves follow the same path: construct, then Execute or ExecuteBatched, whose steps use
// ApplyStep's arithmetic and finish on the exact end. Because the end is fixed at construction, an
// added move counts from the node's own position even if startValue is overwritten afterwards.
LocalPosition::LocalPosition(platform::SceneNode& _target, Vec3 _endValue, float _duration,
                             float _delay, std::optional<BezierCurve> _bezierCurve,
                             EaseMethod _easingMethod, std::function<void()> _onComplete,
                             bool isAdd)
    : startValue(_target.LocalPosition()), OnComplete(std::move(_onComplete)), target(&_target),
      endValue(_endValue + (isAdd ? startValue : Vec3::Zero)), duration(_duration), delay(_delay),
      bezierCurve(std::move(_bezierCurve)) {
    easeMethod = detail::LinearIfEmpty(std::move(_easingMethod));
}

platform::TimedRoutine LocalPosition::Execute() const {
    return detail::ActionRoutine::Standard(*this);
}

platform::TimedRoutine LocalPosition::ExecuteBatched() const {
    // A BatchedMotion has a start and an end but no control points, so a curved move keeps its own
    // routine.
    if (bezierCurve) {
        return detail::ActionRoutine::Standard(*this);
    }
    return detail::ActionRoutine::Batched(*this, detail::BatchedKind::LocalPosition);
}

void LocalPosition::ApplyStep(float e) {
    const float upTo1 = detail::AtMost1(e);
    if (bezierCurve) {
        // The control points are offsets from the start: with the start at x 2 and p0 at x 3, the
        // first one lies at x 5.
        target->SetLocalPosition(
            BezierCurve::QuadraticBezierCurves(startValue, startValue + bezierCurve->p0(),
                                               startValue + bezierCurve->p1(), endValue, upTo1));
        return;
    }
    // From x 2 to x 10, an e of 0.25 gives 4 and an e of 1.3 stays at 10. MotionBatch::Step
    // repeats this arithmetic, so both must change together or batched and standard moves will
    // differ.
    const float c = detail::AtLeast0(upTo1);
    target->SetLocalPosition(startValue + c * (endValue - startValue));
}

void LocalPosition::ApplyEnd() {
    target->SetLocalPosition(endValue);
}

Position::Position(platform::SceneNode& _target, Vec3 _endValue, float _duration, float _delay,
                   std::optional<BezierCurve> _bezierCurve, EaseMethod _easingMethod,
                   std::function<void()> _onComplete, bool isAdd)
    : startValue(_target.Position()), OnComplete(std::move(_onComplete)), target(&_target),
      endValue(_endValue + (isAdd ? startValue : Vec3::Zero)), duration(_duration), delay(_delay),
      bezierCurve(std::move(_bezierCurve)) {
    easeMethod = detail::LinearIfEmpty(std::move(_easingMethod));
}

platform::TimedRoutine Position::Execute() const {
    return detail::ActionRoutine::Standard(*this);
}

platform::TimedRoutine Position::ExecuteBatched() const {
    if (bezierCurve) {
        return detail::ActionRoutine::Standard(*this);
    }
    return detail::ActionRoutine::Batched(*this, detail::BatchedKind::Position);
}

void Position::ApplyStep(float e) {
    if (bezierCurve) {
        target->SetPosition(
            BezierCurve::QuadraticBezierCurves(startValue, startValue + bezierCurve->p0(),
                                               startValue + bezierCurve->p1(), endValue, e));
        return;
    }
    const float c = platform::mathf::Clamp01(e);
    target->SetPosition(startValue + c * (endValue - startValue));
}

// Sets the stored end rather than a blend at 1, because start + (end - start) can round to a
// slightly different float.
void Position::ApplyEnd() {
    target->SetPosition(endValue);
}

} // namespace VexmorLibrary::Core::Actions
