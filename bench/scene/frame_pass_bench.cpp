// The per-frame cost of the engine's every-frame pass and of routines resumed by the frame loop,
// each beside its floor in the same run.
//
// Every-frame pass: N nodes with one script each, of four script types interleaved in scene order,
// each doing a different step of work on its own state (frame_work.h). Its floor is N plain
// polymorphic objects of four implementations doing the same steps, interleaved the same way,
// each in a heap block of the size a node with its script takes, called through the base from
// another translation unit: a real indirect call per object, over the same memory footprint.
// "bytes_per_node_script" is the heap a node with one script holds, measured in the same run.
//
// Routines: a bare list of coroutine handles resumed in turn is their floor.
#include "floor_objects.h"
#include "frame_work.h"
#include "platform/routines/coroutine_compat.h"
#include "platform/routines/timed_routine.h"
#include "platform/scene/engine.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <malloc.h>
#include <map>
#include <memory>
#include <new>
#include <string>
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

// The engine's side of the every-frame pass: four script types, one per kind of work.
template <int Kind>
class Spinner;
#define TUFT_BENCH_SPINNER(Kind)                                                                   \
    template <>                                                                                    \
    class Spinner<Kind> final : public NodeScript {                                                \
        TUFT_SCRIPT(Spinner##Kind)                                                                 \
    public:                                                                                        \
        std::uint64_t state = 1;                                                                   \
        void OnFrame() override { frame_bench::Work<Kind>(state); }                                \
    };
TUFT_BENCH_SPINNER(0)
TUFT_BENCH_SPINNER(1)
TUFT_BENCH_SPINNER(2)
TUFT_BENCH_SPINNER(3)
#undef TUFT_BENCH_SPINNER

void AddSpinner(SceneNode& node, int kind) {
    switch (kind % frame_bench::kWorkKinds) {
    case 0:
        node.AddScript<Spinner<0>>();
        break;
    case 1:
        node.AddScript<Spinner<1>>();
        break;
    case 2:
        node.AddScript<Spinner<2>>();
        break;
    default:
        node.AddScript<Spinner<3>>();
        break;
    }
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// Reports the time per script (or routine) per frame as the counter "per_item", in seconds.
void SetItemsPerFrame(benchmark::State& state, std::int64_t count = kCount) {
    const double items = static_cast<double>(state.iterations()) * static_cast<double>(count);
    state.SetItemsProcessed(static_cast<std::int64_t>(items));
    state.counters["per_item"] =
        benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// An engine whose current scene holds `count` nodes with one spinner each, past its first frame.
struct SpinnerScene {
    explicit SpinnerScene(int count) {
        engine.SetConsoleLogging(false);
        const std::size_t before = HeapInUse();
        for (int i = 0; i < count; ++i) {
            AddSpinner(engine.CreateNode("n"), i);
        }
        engine.Step(0.001); // first frame: before-first-frame hooks, passes built
        bytesPerNodeScript = static_cast<double>(HeapInUse() - before) / static_cast<double>(count);
    }
    Engine engine;
    double bytesPerNodeScript = 0.0;
};

// The heap a node with one script holds, measured once per scene size.
double BytesPerNodeScript(int count) {
    static std::map<int, double> measured;
    auto [it, fresh] = measured.try_emplace(count, 0.0);
    if (fresh) {
        it->second = SpinnerScene(count).bytesPerNodeScript;
    }
    return it->second;
}

void BM_FramePass_Engine(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    SpinnerScene scene(count);
    for (auto _ : state) {
        scene.engine.Step(0.001); // below the physics step: only the every-frame pass has work
    }
    if (scene.engine.LastFramePassSize() != static_cast<std::size_t>(count)) {
        state.SkipWithError("the pass lost scripts");
    }
    SetItemsPerFrame(state, count);
    state.counters["bytes_per_node_script"] = scene.bytesPerNodeScript;
    state.SetLabel("floor: BM_FramePass_Floor/" + std::to_string(count));
}
BENCHMARK(BM_FramePass_Engine)->Arg(10000)->Arg(100000);

// The floor: the same calls and work on plain objects, each in a block of a node with its script.
void BM_FramePass_Floor(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    // The same room per object as a node with its script, list entry included: glibc heap blocks
    // carry an 8-byte header, and the list of objects takes 8 bytes more per object.
    const auto target = static_cast<std::size_t>(std::lround(BytesPerNodeScript(count)));
    const std::size_t block = std::max(frame_bench::FloorObjectSize(), target - 16);
    const std::size_t before = HeapInUse();
    std::vector<frame_bench::FloorObject*> objects;
    objects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        objects.push_back(frame_bench::PlaceFloorObject(i, ::operator new(block)));
    }
    const double bytes = static_cast<double>(HeapInUse() - before) / static_cast<double>(count);
    for (auto _ : state) {
        for (frame_bench::FloorObject* object : objects) {
            object->OnFrame();
        }
        benchmark::ClobberMemory();
    }
    SetItemsPerFrame(state, count);
    state.counters["bytes_per_object"] = bytes;
    for (frame_bench::FloorObject* object : objects) {
        object->~FloorObject();
        ::operator delete(object);
    }
}
BENCHMARK(BM_FramePass_Floor)->Arg(10000)->Arg(100000);

// The floor over the very same script objects the engine calls, allocated as the engine allocates
// them: what the engine adds to a bare virtual call per script.
void BM_FramePass_FloorSameScripts(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Engine engine;
    engine.SetConsoleLogging(false);
    std::vector<NodeScript*> scripts;
    for (int i = 0; i < count; ++i) {
        SceneNode& node = engine.CreateNode("n");
        AddSpinner(node, i);
        scripts.push_back(&node.Script(0));
    }
    for (auto _ : state) {
        for (NodeScript* s : scripts) {
            s->OnFrame();
        }
        benchmark::ClobberMemory();
    }
    SetItemsPerFrame(state, count);
}
BENCHMARK(BM_FramePass_FloorSameScripts)->Arg(10000)->Arg(100000);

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
    state.SetLabel("floor: BM_Routines_FloorHandles");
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
