// The frame-by-frame procedure every action follows: an optional delay, an elapsed fraction t
// advanced by the scaled frame step over the duration, the eased value of t applied once per
// frame while t < 1, then, one frame after t reaches 1, the exact end value and the completion
// callback. The two-phase bounce and the swinging shake extend it (bounce_action.cpp,
// shake_routine.h).
//
// Degenerate input never stalls a motion: a duration of 0 or less (or NaN) completes the fraction
// on its first step, and an eased value that is not a number counts as the fraction reached so
// far, clamped to [0, 1]. Callbacks run through the game-code boundary, so an exception in one is
// logged and the engine carries on. A target destroyed while its motion runs ends the motion at
// its next step, with the engine's missing-reference error in the log and no callback.
//
// Relies on the engine's frame clock, TimedRoutine and game-code boundary.
#pragma once

#include "motion/actions/motion_batch.h"
#include "motion/easing.h"
#include "motion/routine_host.h"
#include "motion/vexmor_operation.h"
#include "platform/core/game_code_boundary.h"
#include "platform/math/mathf.h"
#include "platform/routines/timed_routine.h"
#include "platform/scene/engine.h"

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace VexmorLibrary::Core::Actions::detail {

using EaseMethod = VexmorOperation::EaseMethod;
using Callback = std::function<void()>;

// The easing an action keeps: the caller's, or linear when none was given.
inline EaseMethod LinearIfEmpty(EaseMethod ease) {
    if (ease) {
        return ease;
    }
    return EaseMethod(&EasingTools::Easing::EaseLinear);
}

// t after one frame step of `step` seconds over a span of `span` seconds. A span that is not
// positive has nothing to spread over: the fraction completes at once.
inline float AdvanceFraction(float t, float step, float span) {
    return span > 0.0f ? t + step / span : 1.0f;
}

// A curve that yields NaN (EaseInCirc past 1, say) shows the fraction reached so far instead.
inline float NumberOr(float e, float t) {
    return std::isnan(e) ? platform::mathf::Clamp01(t) : e;
}

// The eased value of t.
inline float EasedFraction(const EaseMethod& ease, float t) {
    return NumberOr(ease ? ease(t) : t, t);
}

// The plain function an easing wraps (every curve of Easing is one), or null.
inline float (*PlainEaseOf(const EaseMethod& ease))(float) {
    using Plain = float (*)(float);
    const Plain* plain = ease ? ease.target<Plain>() : nullptr;
    return plain != nullptr ? *plain : nullptr;
}

// The easing as a routine calls it every frame: a plain function (every curve of Easing) is
// called straight through its pointer rather than through the std::function wrapper, which
// saves an indirect call and a load from the wrapper per step.
class FrameEase {
public:
    explicit FrameEase(const EaseMethod& ease) : m_plain(PlainEaseOf(ease)), m_ease(&ease) {}

    float operator()(float t) const {
        if (m_plain != nullptr) {
            return NumberOr(m_plain(t), t);
        }
        return EasedFraction(*m_ease, t);
    }

private:
    using Plain = float (*)(float);
    Plain m_plain;
    // Points into the routine's own copy of the action, which outlives this object.
    const EaseMethod* m_ease;
};

constexpr float AtMost1(float e) {
    return e < 1.0f ? e : 1.0f;
}
constexpr float AtLeast0(float e) {
    return e > 0.0f ? e : 0.0f;
}

inline void CallCompletion(const Callback& onComplete) {
    if (onComplete) {
        platform::GuardedCall("motion completion callback", nullptr, onComplete);
    }
}

// A batched motion's place in its host's batch, held by its routine: when the routine's frame
// goes (the batch ended it, or it was stopped), the motion leaves the batch.
struct BatchTicket {
    explicit BatchTicket(RoutineHost& batchHost)
        : host(&batchHost), id(batchHost.Batch().Reserve()) {}
    BatchTicket(const BatchTicket&) = delete;
    BatchTicket& operator=(const BatchTicket&) = delete;
    ~BatchTicket() {
        if (RoutineHost* live = host.Get()) {
            live->Batch().Leave(id);
        }
    }
    platform::Handle<RoutineHost> host;
    std::uint32_t id;
};

// Starts a batched action's routine on the host and names it to the batch.
template <class Action>
platform::RoutineHandle StartBatchedOnHost(const Action& action) {
    RoutineHost& host = RoutineHost::Instance();
    const platform::RoutineHandle routine = host.StartRoutine(action.ExecuteBatched());
    host.Batch().Claim(routine);
    return routine;
}

// Befriended by every action, so that the stored values stay private to it.
struct ActionRoutine {
    // The standard routine over an action providing delay, duration, easeMethod, OnComplete,
    // ApplyStep(e) and ApplyEnd(). The action is a copy owned by the routine's frame.
    template <class Action>
    static platform::TimedRoutine Standard(Action action) {
        const platform::FrameTime& time = platform::Engine::Current().Time();
        const FrameEase ease(action.easeMethod);
        float t = 0.0f;
        if (action.delay > 0.0f) {
            co_await platform::WaitSeconds(action.delay);
        }
        while (t < 1.0f) {
            t = AdvanceFraction(t, time.DeltaTime(), action.duration);
            action.ApplyStep(ease(t));
            co_await platform::NextFrame();
        }
        action.ApplyEnd();
        CallCompletion(action.OnComplete);
    }

    // The standard routine for a motion the host's batch steps (motion_batch.h): the delay and
    // the first step here, as Standard makes them, then the batch makes the others while this
    // routine stays parked, until the batch or a stop ends it. Started through
    // StartBatchedOnHost, which tells the batch this routine's handle.
    template <class Action>
    static platform::TimedRoutine Batched(Action action, BatchedKind kind) {
        const platform::FrameTime& time = platform::Engine::Current().Time();
        const BatchTicket ticket(RoutineHost::Instance());
        if (action.delay > 0.0f) {
            co_await platform::WaitSeconds(action.delay);
        }
        const FrameEase ease(action.easeMethod);
        const float t = AdvanceFraction(0.0f, time.DeltaTime(), action.duration);
        action.ApplyStep(ease(t));
        if (RoutineHost* host = ticket.host.Get()) {
            BatchedMotion motion;
            motion.start = action.startValue;
            motion.end = action.endValue;
            motion.t = t;
            motion.duration = action.duration;
            motion.target = action.target;
            motion.kind = kind;
            host->JoinBatch(ticket.id, motion, std::move(action.OnComplete),
                            std::move(action.easeMethod));
        }
        co_await platform::WaitSeconds(std::numeric_limits<float>::infinity());
    }

    // The swinging shake over an action providing target (a node), startValue, endValue,
    // move1Shake, nbrShaking, duration, delay, easeMethod and OnComplete.
    template <class Action>
    static platform::TimedRoutine Shake(Action action);
};

} // namespace VexmorLibrary::Core::Actions::detail
