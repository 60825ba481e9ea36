// TimedRoutine: a coroutine that the engine resumes at chosen points of the frame.
//
// A routine body is an ordinary function returning TimedRoutine that waits with one of
//     co_await NextFrame();           co_await EndOfFrame();
//     co_await WaitSeconds(1.5f);     co_await WaitRealSeconds(0.25f);
// Creating one runs nothing: the body starts when a RoutineScheduler starts it
// (routine_scheduler.h), which may happen far from where it was created. The scheduler, not the
// body, decides when a wait is over; the body only records what it waits for, which keeps the
// resume path free of calls back into the scheduler.
//
// Relies on coroutine_compat.h for the coroutine types and on the game-code boundary for reporting
// an exception that escapes a body.
#pragma once

#include "platform/core/game_code_boundary.h"
#include "platform/routines/coroutine_compat.h"

#include <cstdint>
#include <utility>

namespace platform {

// Resume at step 6 of the next frame.
struct NextFrame {};

// Resume when the current frame ends (step 9); from inside that step, when the next frame ends.
struct EndOfFrame {};

// Resume at step 6 of the first later frame whose game time has passed the wait; paused game time
// holds it back.
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
};

// As WaitSeconds, in real time: unaffected by the time scale or a pause.
struct WaitRealSeconds {
    explicit WaitRealSeconds(float s) : seconds(s) {}
    float seconds;
};

// What a suspended routine waits for; Finished once its body has returned or thrown; None while
// its body runs.
enum class RoutineWait : std::uint8_t {
    None,
    NextFrame,
    EndOfFrame,
    GameSeconds,
    RealSeconds,
    Finished
};

namespace detail {
template <class>
inline constexpr bool kNotARoutineWait = false;
} // namespace detail

class TimedRoutine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        TimedRoutine get_return_object() noexcept {
            return TimedRoutine(Handle::from_promise(*this));
        }
        // Lazy: the body runs when the scheduler starts it.
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        // The frame stays alive until the scheduler, which owns it, destroys it.
        coro::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() noexcept { wait = RoutineWait::Finished; }
        void unhandled_exception() noexcept;

        coro::suspend_always await_transform(NextFrame) noexcept {
            wait = RoutineWait::NextFrame;
            return {};
        }
        coro::suspend_always await_transform(EndOfFrame) noexcept {
            wait = RoutineWait::EndOfFrame;
            return {};
        }
        coro::suspend_always await_transform(WaitSeconds w) noexcept {
            wait = RoutineWait::GameSeconds;
            seconds = w.seconds;
            return {};
        }
        coro::suspend_always await_transform(WaitRealSeconds w) noexcept {
            wait = RoutineWait::RealSeconds;
            seconds = w.seconds;
            return {};
        }
        // Anything else would suspend without the scheduler knowing when to resume it.
        template <class Other>
        coro::suspend_always await_transform(Other&&) noexcept {
            static_assert(detail::kNotARoutineWait<Other>,
                          "a TimedRoutine can only co_await NextFrame, "
                          "EndOfFrame, WaitSeconds or WaitRealSeconds");
            return {};
        }

        // Set by the last co_await (or by the end of the body) before each suspension. The
        // scheduler sets None before each resume: None means the body is executing.
        RoutineWait wait = RoutineWait::None;
        // Set by the scheduler when the routine is stopped while it executes: it ends at its next
        // suspension. Kept here, beside `wait`, so that one look at the frame after a resume
        // settles both.
        bool stopRequested = false;
        float seconds = 0.0f;
        // Who the routine runs for, named in the error line of an exception; may be null.
        const GameCodeTarget* owner = nullptr;
    };

    // An empty routine: what remains after a move or a start.
    TimedRoutine() = default;
    TimedRoutine(TimedRoutine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    TimedRoutine& operator=(TimedRoutine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    TimedRoutine(const TimedRoutine&) = delete;
    TimedRoutine& operator=(const TimedRoutine&) = delete;
    // An unstarted routine's frame is freed here; its body never runs.
    ~TimedRoutine() { Reset(); }

    bool IsEmpty() const { return !m_handle; }

private:
    friend class RoutineScheduler;

    explicit TimedRoutine(Handle handle) : m_handle(handle) {}
    // Gives up the frame to the scheduler that will run and own it.
    Handle Release() noexcept { return std::exchange(m_handle, {}); }
    void Reset() noexcept {
        if (m_handle) {
            m_handle.destroy();
            m_handle = {};
        }
    }

    Handle m_handle;
};

} // namespace platform
