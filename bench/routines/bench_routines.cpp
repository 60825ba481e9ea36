// The per-frame cost of resuming routines, beside its floor in the same run.
//
// Floor: a bare vector of handles of a minimal coroutine, each resumed in turn and suspending with
// suspend_always. Measured: a RoutineScheduler holding as many TimedRoutines, each looping on
// `co_await NextFrame()`, resumed by one ResumeFrameWaits per frame. The "per_routine" counter is
// the time per resumed routine.
#include "platform/routines/coroutine_compat.h"
#include "platform/routines/frame_clock.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/routines/timed_routine.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr int kRoutines = 10000;

struct BareCoroutine {
    struct promise_type {
        BareCoroutine get_return_object() noexcept {
            return {platform::coro::coroutine_handle<promise_type>::from_promise(*this)};
        }
        platform::coro::suspend_always initial_suspend() const noexcept { return {}; }
        platform::coro::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    platform::coro::coroutine_handle<promise_type> handle;
};

BareCoroutine BareLoop() {
    for (;;) {
        co_await platform::coro::suspend_always{};
    }
}

platform::TimedRoutine EveryFrame() {
    for (;;) {
        co_await platform::NextFrame();
    }
}

void ReportPerRoutine(benchmark::State& state, std::int64_t routines) {
    state.SetItemsProcessed(state.iterations() * routines);
    state.counters["per_routine"] = benchmark::Counter(
        static_cast<double>(routines),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BareHandleResume(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::vector<platform::coro::coroutine_handle<BareCoroutine::promise_type>> handles;
    handles.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        handles.push_back(BareLoop().handle);
    }
    for (auto _ : state) {
        for (auto handle : handles) {
            handle.resume();
        }
        benchmark::ClobberMemory();
    }
    ReportPerRoutine(state, count);
    for (auto handle : handles) {
        handle.destroy();
    }
}
BENCHMARK(BM_BareHandleResume)->Arg(kRoutines);

void BM_SchedulerNextFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    platform::FrameClock clock;
    platform::RoutineScheduler routines(clock);
    for (int i = 0; i < count; ++i) {
        routines.Start(nullptr, EveryFrame());
    }
    for (auto _ : state) {
        ++clock.frame;
        routines.ResumeFrameWaits();
    }
    ReportPerRoutine(state, count);
    state.SetLabel("floor: BM_BareHandleResume/" + std::to_string(count));
    if (routines.LiveCount() != static_cast<std::size_t>(count)) {
        state.SkipWithError("routines were lost");
    }
}
BENCHMARK(BM_SchedulerNextFrame)->Arg(kRoutines);

} // namespace
