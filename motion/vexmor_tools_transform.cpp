// The node placement entry points: positions, rotations, scales, bounces and shakes. None checks
// its target or logs; each builds its action and starts it on the routine host.
#include "motion/actions/action_routine.h"
#include "motion/actions/bounce_action.h"
#include "motion/actions/position_actions.h"
#include "motion/actions/rotation_actions.h"
#include "motion/actions/scale_action.h"
#include "motion/actions/shaking_action.h"
#include "motion/routine_host.h"
#include "motion/vexmor_tools.h"
#include "platform/core/game_code_boundary.h"

#include <utility>

namespace VexmorLibrary::Core {

using platform::Quat;
using platform::RoutineHandle;
using platform::SceneNode;
using platform::Vec3;

namespace {

// The path for rotations, bounces and shakes: Execute builds the routine and the host runs it. The
// entry points pass a temporary or a local, which is gone once they return, so the routine must
// not rely on the action object staying alive.
RoutineHandle StartOnHost(const IVexmorOperation& action) {
    return RoutineHost::Instance().StartRoutine(action.Execute());
}

// Straight moves and scales are stepped by the host's batch.
RoutineHandle StartOnHost(const Actions::LocalPosition& action) {
    // Overload resolution picks this by the static type of the argument. The same action passed as
    // an IVexmorOperation reference would take the Execute path above instead of the batch.
    return Actions::detail::StartBatchedOnHost(action);
}
RoutineHandle StartOnHost(const Actions::Position& action) {
    return Actions::detail::StartBatchedOnHost(action);
}
// Reached from Scale, ScaleMultiply and ScaleTo0. A Bounce also works on scales but is a different
// type, so it is started through Execute and not through the batch.
RoutineHandle StartOnHost(const Actions::Scale& action) {
    return Actions::detail::StartBatchedOnHost(action);
}

// The smallest scale ScaleTo0 goes down to: a zero scale would make the node's matrix singular.
constexpr Vec3 kNearZeroScale{0.001f, 0.001f, 0.001f};

} // namespace

// --- positions -------------------------------------------------------------------------------

RoutineHandle VexmorTools::LocalPosition(SceneNode& target, Vec3 endValue, float duration,
                                         float delay, Curve _bezierCurve, EaseMethod _easeMethod,
                                         Callback onComplete) {
    // The closing false marks endValue as the destination; LocalPositionAdd passes the same
    // arguments with true. No startValue is set here, so the action keeps the one its constructor
    // leaves.
    return StartOnHost(Actions::LocalPosition(target, endValue, duration, delay,
                                              std::move(_bezierCurve), std::move(_easeMethod),
                                              std::move(onComplete), false));
}

RoutineHandle VexmorTools::LocalPosition(SceneNode& target, Vec3 startValue, Vec3 endValue,
                                         float duration, float delay, Curve _bezierCurve,
                                         EaseMethod _easeMethod, Callback onComplete) {
    Actions::LocalPosition action(target, endValue, duration, delay, std::move(_bezierCurve),
                                  std::move(_easeMethod), std::move(onComplete), false);
    // The constructor takes no start, so the field has to be filled in before StartOnHost, which
    // receives the action as const and starts it at once. The false flag above keeps endValue a
    // destination, not an offset from startValue.
    action.startValue = startValue;
    return StartOnHost(action);
}

// The additive form: endValue is an offset and the closing true tells the action so. No sum is
// formed here; an endValue of (0, 2, 0) reaches the action as (0, 2, 0).
RoutineHandle VexmorTools::LocalPositionAdd(SceneNode& target, Vec3 endValue, float duration,
                                            float delay, Curve _bezierCurve, EaseMethod _easeMethod,
                                            Callback onComplete) {
    return StartOnHost(Actions::LocalPosition(target, endValue, duration, delay,
                                              std::move(_bezierCurve), std::move(_easeMethod),
                                              std::move(onComplete), true));
}

RoutineHandle VexmorTools::Position(SceneNode& target, Vec3 endValue, float duration, float delay,
                                    Curve _bezierCurve, EaseMethod _easeMethod,
                                    Callback onComplete) {
    return StartOnHost(Actions::Position(target, endValue, duration, delay, std::move(_bezierCurve),
                                         std::move(_easeMethod), std::move(onComplete), false));
}

RoutineHandle VexmorTools::Position(SceneNode& target, Vec3 startValue, Vec3 endValue,
                                    float duration, float delay, Curve _bezierCurve,
                                    EaseMethod _easeMethod, Callback onComplete) {
    Actions::Position action(target, endValue, duration, delay, std::move(_bezierCurve),
                             std::move(_easeMethod), std::move(onComplete), false);
    action.startValue = startValue;
    return StartOnHost(action);
}

RoutineHandle VexmorTools::PositionAdd(SceneNode& target, Vec3 endValue, float duration,
                                       float delay, Curve _bezierCurve, EaseMethod _easeMethod,
                                       Callback onComplete) {
    // Only this flag separates the call from Position; passing false would turn an offset of (0,
    // 2, 0) into a move to the point (0, 2, 0).
    return StartOnHost(Actions::Position(target, endValue, duration, delay, std::move(_bezierCurve),
                                         std::move(_easeMethod), std::move(onComplete), true));
}

// --- rotations -------------------------------------------------------------------------------

RoutineHandle VexmorTools::LocalEuler(SceneNode& target, Vec3 endValue, float duration, float delay,
                                      EaseMethod _easeMethod, Callback onComplete) {
    // The angles become a quaternion before the action sees them. A quaternion stores an
    // orientation and no count of turns, so end angles a full turn apart ask for the same final
    // pose. Rotations take no curve, only an ease.
    return StartOnHost(Actions::LocalRotation(target, Quat::Euler(endValue), duration, delay,
                                              std::move(_easeMethod), std::move(onComplete),
                                              false));
}

RoutineHandle VexmorTools::LocalEuler(SceneNode& target, Vec3 startValue, Vec3 endValue,
                                      float duration, float delay, EaseMethod _easeMethod,
                                      Callback onComplete) {
    Actions::LocalRotation action(target, Quat::Euler(endValue), duration, delay,
                                  std::move(_easeMethod), std::move(onComplete), false);
    // The start is held as a quaternion too, so it needs the same Quat::Euler conversion as the
    // end.
    action.startValue = Quat::Euler(startValue);
    return StartOnHost(action);
}

// endValue is a turn to add, passed as a quaternion with the flag set to true. Since whole turns
// vanish in the conversion, an added full turn about one axis amounts to no rotation.
RoutineHandle VexmorTools::LocalEulerAdd(SceneNode& target, Vec3 endValue, float duration,
                                         float delay, EaseMethod _easeMethod, Callback onComplete) {
    return StartOnHost(Actions::LocalRotation(target, Quat::Euler(endValue), duration, delay,
                                              std::move(_easeMethod), std::move(onComplete), true));
}

RoutineHandle VexmorTools::Euler(SceneNode& target, Vec3 endValue, float duration, float delay,
                                 EaseMethod _easeMethod, Callback onComplete) {
    return StartOnHost(Actions::Rotation(target, Quat::Euler(endValue), duration, delay,
                                         std::move(_easeMethod), std::move(onComplete), false));
}

RoutineHandle VexmorTools::Euler(SceneNode& target, Vec3 startValue, Vec3 endValue, float duration,
                                 float delay, EaseMethod _easeMethod, Callback onComplete) {
    Actions::Rotation action(target, Quat::Euler(endValue), duration, delay, std::move(_easeMethod),
                             std::move(onComplete), false);
    action.startValue = Quat::Euler(startValue);
    return StartOnHost(action);
}

RoutineHandle VexmorTools::EulerAdd(SceneNode& target, Vec3 endValue, float duration, float delay,
                                    EaseMethod _easeMethod, Callback onComplete) {
    return StartOnHost(Actions::Rotation(target, Quat::Euler(endValue), duration, delay,
                                         std::move(_easeMethod), std::move(onComplete), true));
}

// --- scale -----------------------------------------------------------------------------------

RoutineHandle VexmorTools::Scale(SceneNode& target, Vec3 endValue, float duration, float delay,
                                 EaseMethod _easeMethod, Callback onComplete) {
    return StartOnHost(Actions::Scale(target, endValue, duration, delay, std::move(_easeMethod),
                                      std::move(onComplete)));
}

RoutineHandle VexmorTools::Scale(SceneNode& target, Vec3 startValue, Vec3 endValue, float duration,
                                 float delay, EaseMethod _easeMethod, Callback onComplete) {
    Actions::Scale action(target, endValue, duration, delay, std::move(_easeMethod),
                          std::move(onComplete));
    action.startValue = startValue;
    return StartOnHost(action);
}

RoutineHandle VexmorTools::ScaleMultiply(SceneNode& target, float multiplier, float duration,
                                         float delay, EaseMethod _easeMethod, Callback onComplete) {
    // The product is taken at the call, before the delay has run. A scale of (2, 2, 2) with
    // multiplier 1.5 gives the end (3, 3, 3); a second call made after that motion ends gives
    // (4.5, 4.5, 4.5). Called in mid-motion, it multiplies whatever scale the node has reached.
    return StartOnHost(Actions::Scale(target, target.LocalScale() * multiplier, duration, delay,
                                      std::move(_easeMethod), std::move(onComplete)));
}

RoutineHandle VexmorTools::ScaleTo0(SceneNode& target, float duration, float delay,
                                    bool disableObject, EaseMethod _easeMethod,
                                    Callback onComplete) {
    Callback completion = std::move(onComplete);
    // The right-hand side is built first, so the caller's callback moves from completion into the
    // lambda and the lambda then takes its place in completion. The node is captured as a Handle,
    // not as a reference, because the lambda runs at the end of the motion, when the node may be
    // gone.
    if (disableObject) {
        // The caller's callback is guarded on its own so that a throwing one still leaves the
        // node deactivated.
        completion = [callback = std::move(completion),
                      node = platform::Handle<SceneNode>(&target)] {
            // An empty callback is skipped, and the deactivation below still happens. The callback
            // runs first, so it is called before this lambda switches the node off.
            if (callback) {
                platform::GuardedCall("motion completion callback", nullptr, callback);
            }
            // The handle is resolved after the callback has run, so a node destroyed during the
            // motion or by the callback itself is skipped when Get returns null.
            if (SceneNode* n = node.Get()) {
                n->SetActive(false);
            }
        };
    }
    // The node ends at 0.001 per axis, not at 0, whether or not it is deactivated. Code that later
    // reads LocalScale gets that value: ScaleMultiply by 2 would then aim for 0.002.
    return StartOnHost(Actions::Scale(target, kNearZeroScale, duration, delay,
                                      std::move(_easeMethod), std::move(completion)));
}

// --- bounces ---------------------------------------------------------------------------------

RoutineHandle VexmorTools::Bounce(SceneNode& target, Vec3 value1, float duration1, float duration2,
                                  float delay, EaseMethod _easeMethod, Callback onComplete) {
    // The scale at the call becomes the second value, so the bounce is aimed back at where the
    // node was. Started during another scale motion, it would take the passing scale read at that
    // moment.
    return StartOnHost(Actions::Bounce(target, value1, target.LocalScale(), duration1, duration2,
                                       delay, std::move(_easeMethod), std::move(onComplete),
                                       false));
}

RoutineHandle VexmorTools::Bounce(SceneNode& target, Vec3 value1, Vec3 value2, float duration1,
                                  float duration2, float delay, EaseMethod _easeMethod,
                                  Callback onComplete) {
    return StartOnHost(Actions::Bounce(target, value1, value2, duration1, duration2, delay,
                                       std::move(_easeMethod), std::move(onComplete), false));
}

namespace {
// Tests and sets the node's own flag only. An active node is left untouched, so SetActive is not
// called again on it.
void ActivateIfInactive(SceneNode& target) {
    if (!target.ActiveSelf()) {
        target.SetActive(true);
    }
}
} // namespace

RoutineHandle VexmorTools::BounceFrom0(SceneNode& target, Vec3 value1, float duration1,
                                       float duration2, float delay, EaseMethod _easeMethod,
                                       Callback onComplete) {
    // LocalScale is read while the arguments are built, before the bounce starts, so the final
    // scale is the node's own and not a zero the bounce may have set. The handle is kept so the
    // node can be activated before returning, without waiting for the delay.
    const RoutineHandle routine =
        StartOnHost(Actions::Bounce(target, value1, target.LocalScale(), duration1, duration2,
                                    delay, std::move(_easeMethod), std::move(onComplete), true));
    ActivateIfInactive(target);
    return routine;
}

RoutineHandle VexmorTools::BounceFrom0(SceneNode& target, Vec3 value1, Vec3 value2, float duration1,
                                       float duration2, float delay, EaseMethod _easeMethod,
                                       Callback onComplete) {
    const RoutineHandle routine =
        StartOnHost(Actions::Bounce(target, value1, value2, duration1, duration2, delay,
                                    std::move(_easeMethod), std::move(onComplete), true));
    ActivateIfInactive(target);
    return routine;
}

RoutineHandle VexmorTools::BounceMultiply(SceneNode& target, float multiplier1, float duration1,
                                          float duration2, float delay, EaseMethod _easeMethod,
                                          Callback onComplete) {
    // Read once, so both values rest on the same scale. With (2, 2, 2) and multiplier1 1.5 the
    // bounce gets (3, 3, 3) and then (2, 2, 2).
    const Vec3 scale = target.LocalScale();
    return StartOnHost(Actions::Bounce(target, scale * multiplier1, scale, duration1, duration2,
                                       delay, std::move(_easeMethod), std::move(onComplete),
                                       false));
}

RoutineHandle VexmorTools::BounceMultiply(SceneNode& target, float multiplier1, float multiplier2,
                                          float duration1, float duration2, float delay,
                                          EaseMethod _easeMethod, Callback onComplete) {
    // Both multipliers apply to this scale and are not chained: (2, 2, 2) with 1.5 and 0.5 gives
    // (3, 3, 3), then (1, 1, 1), not (1.5, 1.5, 1.5).
    const Vec3 scale = target.LocalScale();
    return StartOnHost(Actions::Bounce(target, scale * multiplier1, scale * multiplier2, duration1,
                                       duration2, delay, std::move(_easeMethod),
                                       std::move(onComplete), false));
}

RoutineHandle VexmorTools::BounceMultiplyFrom0(SceneNode& target, float multiplier1,
                                               float duration1, float duration2, float delay,
                                               EaseMethod _easeMethod, Callback onComplete) {
    // The node must already carry its full scale here even though the bounce begins from zero.
    // After a ScaleTo0 has finished, the scale read is 0.001, and a multiplier1 of 1.2 would give
    // a first value of 0.0012.
    const Vec3 scale = target.LocalScale();
    return StartOnHost(Actions::Bounce(target, scale * multiplier1, scale, duration1, duration2,
                                       delay, std::move(_easeMethod), std::move(onComplete), true));
}

RoutineHandle VexmorTools::BounceMultiplyFrom0(SceneNode& target, float multiplier1,
                                               float multiplier2, float duration1, float duration2,
                                               float delay, EaseMethod _easeMethod,
                                               Callback onComplete) {
    const Vec3 scale = target.LocalScale();
    return StartOnHost(Actions::Bounce(target, scale * multiplier1, scale * multiplier2, duration1,
                                       duration2, delay, std::move(_easeMethod),
                                       std::move(onComplete), true));
}

// --- shakes ----------------------------------------------------------------------------------

RoutineHandle VexmorTools::Shaking(SceneNode& target, Vec3 axes, float intensity, int nbrOfShake,
                                   float totalDuration, float delay, EaseMethod _easeMethod,
                                   Callback onComplete) {
    // One intensity is spread over three components: 0.5 becomes (0.5, 0.5, 0.5), and axes is
    // passed on beside it untouched.
    return StartOnHost(Actions::Shaking(target, axes, Vec3(intensity, intensity, intensity),
                                        nbrOfShake, totalDuration, delay, std::move(_easeMethod),
                                        std::move(onComplete)));
}

RoutineHandle VexmorTools::Shaking(SceneNode& target, Vec3 axes, Vec3 intensity, int nbrOfShake,
                                   float totalDuration, float delay, EaseMethod _easeMethod,
                                   Callback onComplete) {
    return StartOnHost(Actions::Shaking(target, axes, intensity, nbrOfShake, totalDuration, delay,
                                        std::move(_easeMethod), std::move(onComplete)));
}

} // namespace VexmorLibrary::Core
