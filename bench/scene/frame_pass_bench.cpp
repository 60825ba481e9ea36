// The per-frame cost of the engine's every-frame pass and of routines resumed by the frame loop,
// each beside its floor in the same run: a bare loop of virtual calls, and a bare list of
// coroutine handles resumed in turn.
#include "platform/routines/coroutine_compat.h"
#include "platform/routines/timed_routine.h"
#include "platform/scene/engine.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using platform::Engine;
using platform::NodeScript;
using platform::SceneNode;
using platform::TimedRoutine;

constexpr int kCount = 10000;

class Ticker : public NodeScript {
    TUFT_SCRIPT(Ticker)
public:
    int ticks = 0;
    void OnFrame() override { ++ticks; }

    TimedRoutine Loop() {
        for (;;) {
            co_await platform::NextFrame();
            ++ticks;
        }
    }
};

// Same shape, same work, no engine: the floor of a virtual call per script.
struct BareBase {
    virtual ~BareBase() = default;
    virtual void OnFrame() = 0;
};
struct BareTicker final : BareBase {
    int ticks = 0;
    void OnFrame() override { ++ticks; }
};

// Reports the time per script (or routine) per frame as the counter "per_item", in seconds.
void SetItemsPerFrame(benchmark::State& state) {
    const double items = static_cast<double>(state.iterations()) * kCount;
    state.SetItemsProcessed(static_cast<std::int64_t>(items));
    state.counters["per_item"] =
        benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FramePass_Engine(benchmark::State& state) {
    Engine engine;
    engine.SetConsoleLogging(false);
    for (int i = 0; i < kCount; ++i) {
        engine.CreateNode("n").AddScript<Ticker>();
    }
    engine.Step(0.001); // first frame: before-first-frame hooks, passes built
    for (auto _ : state) {
        engine.Step(0.001); // below the physics step: only the every-frame pass has work
    }
    SetItemsPerFrame(state);
}
BENCHMARK(BM_FramePass_Engine);

// The floor over the very same script objects the engine calls, allocated as the engine allocates
// them: what the engine adds to a bare virtual call per script.
void BM_FramePass_FloorSameScripts(benchmark::State& state) {
    Engine engine;
    engine.SetConsoleLogging(false);
    std::vector<NodeScript*> scripts;
    for (int i = 0; i < kCount; ++i) {
        scripts.push_back(&engine.CreateNode("n").AddScript<Ticker>());
    }
    for (auto _ : state) {
        for (NodeScript* s : scripts) {
            s->OnFrame();
        }
        benchmark::ClobberMemory();
    }
    SetItemsPerFrame(state);
}
BENCHMARK(BM_FramePass_FloorSameScripts);

// The floor over small objects packed together: the best a virtual call per item can do.
void BM_FramePass_FloorVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<BareBase>> owned;
    std::vector<BareBase*> list;
    for (int i = 0; i < kCount; ++i) {
        owned.push_back(std::make_unique<BareTicker>());
        list.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (BareBase* b : list) {
            b->OnFrame();
        }
        benchmark::ClobberMemory();
    }
    SetItemsPerFrame(state);
}
BENCHMARK(BM_FramePass_FloorVirtualCalls);

void BM_Routines_Engine(benchmark::State& state) {
    Engine engine;
    engine.SetConsoleLogging(false);
    SceneNode& host = engine.CreateNode("host");
    for (int i = 0; i < kCount; ++i) {
        auto& t = engine.CreateNode("n", &host).AddScript<Ticker>();
        t.StartRoutine(t.Loop());
    }
    // Disabled scripts keep their routines running but skip their every-frame hook, so the
    // frame measures the routines alone.
    for (std::size_t i = 0; i < host.ChildCount(); ++i) {
        host.Child(i).Script(0).SetEnabled(false);
    }
    engine.Step(0.001);
    for (auto _ : state) {
        engine.Step(0.001);
    }
    SetItemsPerFrame(state);
}
BENCHMARK(BM_Routines_Engine);

struct BareCoroutine {
    struct promise_type {
        BareCoroutine get_return_object() {
            return BareCoroutine{
                platform::coro::coroutine_handle<promise_type>::from_promise(*this)};
        }
        platform::coro::suspend_always initial_suspend() noexcept { return {}; }
        platform::coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    platform::coro::coroutine_handle<promise_type> handle;
};

BareCoroutine BareLoop(int& ticks) {
    for (;;) {
        co_await platform::coro::suspend_always{};
        ++ticks;
    }
}

// The floor with the same memory layout as the engine's case: one bare coroutine per script,
// each created right after its script and counting on it.
void BM_Routines_FloorSameLayout(benchmark::State& state) {
    Engine engine;
    engine.SetConsoleLogging(false);
    std::vector<platform::coro::coroutine_handle<>> handles;
    for (int i = 0; i < kCount; ++i) {
        auto& t = engine.CreateNode("n").AddScript<Ticker>();
        handles.push_back(BareLoop(t.ticks).handle);
    }
    for (auto _ : state) {
        for (auto h : handles) {
            h.resume();
        }
        benchmark::ClobberMemory();
    }
    for (auto h : handles) {
        h.destroy();
    }
    SetItemsPerFrame(state);
}
BENCHMARK(BM_Routines_FloorSameLayout);

void BM_Routines_FloorHandles(benchmark::State& state) {
    std::vector<int> ticks(kCount);
    std::vector<platform::coro::coroutine_handle<>> handles;
    for (int i = 0; i < kCount; ++i) {
        handles.push_back(BareLoop(ticks[static_cast<std::size_t>(i)]).handle);
    }
    for (auto _ : state) {
        for (auto h : handles) {
            h.resume();
        }
        benchmark::ClobberMemory();
    }
    for (auto h : handles) {
        h.destroy();
    }
    SetItemsPerFrame(state);
}
BENCHMARK(BM_Routines_FloorHandles);

} // namespace
