// The cost of stepping 10,000 running tweens in one frame, per tween, against the floor it cannot
// beat: a bare array of start/end/time structs stepped the same way (out-quad, a completion test,
// one value written per tween into a contiguous array). A second floor writes the same values
// into the nodes themselves, through their handles, as any runner must.
//
// Those tweens never end, which hides what ending costs; the "Finishing" cases run 1 s in-out-quad
// tweens that end and start again (each completion callback starts the node's next tween, back the
// way it came) at 10,000 and 100,000 tweens, beside bare struct arrays that step, end and restart
// the same way. "allocs_per_restart" counts the heap allocations the runner makes per completion
// and restart once warm.
#include "platform/scene/engine.h"
#include "platform/tween/tween_runner.h"
#include "tests/support/counting_allocator.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdint>
#include <vector>

// The allocations are counted process-wide (counting_allocator.h); the benchmark library
// allocates only between timed runs.
using tuft::testing::AllocationCount;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Long enough that no tween ends during a run, so every step does the full work.
constexpr float kDuration = 1.0e7f;

// "per_tween" is seconds per tween per frame (printed with an SI prefix: 3.1n is 3.1 ns).
void ReportPerTween(benchmark::State& state, std::size_t count) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
    state.counters["per_tween"] = benchmark::Counter(static_cast<double>(count),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_TweenRunnerStep(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    platform::TweenRunner runner(engine.GetRandom());
    for (std::size_t i = 0; i < count; ++i) {
        platform::SceneNode& node = engine.CreateNode("Node");
        runner.LocalMove(node, {static_cast<float>(i), 1.0f, 2.0f}, kDuration);
    }
    for (auto _ : state) {
        runner.Step(kFrame);
        benchmark::ClobberMemory();
    }
    ReportPerTween(state, count);
}
BENCHMARK(BM_TweenRunnerStep)->Arg(10000);

struct BareTween {
    platform::Vec3 start;
    platform::Vec3 end;
    float time = 0.0f;
    float duration = 0.0f;
};

void BM_BareTweenArrayStep(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<BareTween> tweens(count);
    std::vector<platform::Vec3> values(count);
    for (std::size_t i = 0; i < count; ++i) {
        tweens[i].end = {static_cast<float>(i), 1.0f, 2.0f};
        tweens[i].duration = kDuration;
    }
    benchmark::DoNotOptimize(tweens.data());
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            BareTween& tween = tweens[i];
            tween.time += kFrame;
            if (tween.time >= tween.duration) {
                values[i] = tween.end;
                continue;
            }
            const float t = tween.time / tween.duration;
            values[i] = platform::Vec3::LerpUnclamped(tween.start, tween.end, t * (2.0f - t));
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(values.data());
    ReportPerTween(state, count);
}
BENCHMARK(BM_BareTweenArrayStep)->Arg(10000);

void BM_BareTweensIntoNodes(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    std::vector<BareTween> tweens(count);
    std::vector<platform::Handle<platform::SceneNode>> nodes;
    nodes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        nodes.emplace_back(&engine.CreateNode("Node"));
        tweens[i].end = {static_cast<float>(i), 1.0f, 2.0f};
        tweens[i].duration = kDuration;
    }
    benchmark::DoNotOptimize(tweens.data());
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            platform::SceneNode* node = nodes[i].Get();
            if (node == nullptr) {
                continue;
            }
            BareTween& tween = tweens[i];
            tween.time += kFrame;
            if (tween.time >= tween.duration) {
                node->SetLocalPosition(tween.end);
                continue;
            }
            const float t = tween.time / tween.duration;
            node->SetLocalPosition(
                platform::Vec3::LerpUnclamped(tween.start, tween.end, t * (2.0f - t)));
        }
        benchmark::ClobberMemory();
    }
    ReportPerTween(state, count);
}
BENCHMARK(BM_BareTweensIntoNodes)->Arg(10000);

// --- tweens that end and start again ---------------------------------------------------------

constexpr float kFinishingDuration = 1.0f;

platform::Vec3 FinishingEnd(std::size_t i) {
    return {static_cast<float>(i % 1000) + 1.0f, 1.0f, 2.0f};
}

// The completion callback of a finishing tween: the node's next tween, back the way it came. Two
// pointers, so the callback is held without an allocation.
struct StartNext {
    platform::TweenRunner* runner;
    platform::SceneNode* node;
    void operator()() const;
};

std::size_t g_restarts = 0;

void StartFinishing(platform::TweenRunner& runner, platform::SceneNode& node, platform::Vec3 end) {
    runner.LocalMove(node, end, kFinishingDuration)
        .SetEase(platform::TweenEase::InOutQuad)
        .OnComplete(StartNext{&runner, &node});
}

void StartNext::operator()() const {
    ++g_restarts;
    const platform::Vec3 at = node->LocalPosition();
    StartFinishing(*runner, *node, {-at.x, at.y, at.z});
}

void BM_TweenRunnerFinishing(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    platform::TweenRunner runner(engine.GetRandom());
    for (std::size_t i = 0; i < count; ++i) {
        StartFinishing(runner, engine.CreateNode("Node"), FinishingEnd(i));
    }
    // Warm: every tween has ended and restarted once, so the runner's arrays are at their size.
    for (int frame = 0; frame < 70; ++frame) {
        runner.Step(kFrame);
    }
    const std::size_t restartsBefore = g_restarts;
    const std::size_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        runner.Step(kFrame);
        benchmark::ClobberMemory();
    }
    const std::size_t measuredRestarts = g_restarts - restartsBefore;
    state.counters["restarts"] = static_cast<double>(measuredRestarts);
    state.counters["allocs_per_restart"] =
        measuredRestarts > 0 ? static_cast<double>(AllocationCount() - allocationsBefore) /
                                   static_cast<double>(measuredRestarts)
                             : 0.0;
    ReportPerTween(state, count);
}
BENCHMARK(BM_TweenRunnerFinishing)->Arg(10000)->Arg(100000);

// The runner's in-out-quad, as tween_ease.h has it.
float InOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}

struct BareFinishing {
    platform::Vec3 start;
    platform::Vec3 end;
    float elapsed = 0.0f;
    float duration = kFinishingDuration;
    float invDuration = 1.0f / kFinishingDuration;
};

// Step, end and restart as the runner does: the end value written exactly, the next tween from
// there back the way it came, first stepped in the next frame.
template <class Write>
void StepBareFinishing(std::vector<BareFinishing>& tweens, std::size_t& restarts, Write write) {
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        BareFinishing& tween = tweens[i];
        tween.elapsed += kFrame;
        if (tween.elapsed >= tween.duration) {
            write(i, tween.end);
            ++restarts;
            tween.start = tween.end;
            tween.end = {-tween.end.x, tween.end.y, tween.end.z};
            tween.elapsed = 0.0f;
            continue;
        }
        const float progress = InOutQuad(tween.elapsed * tween.invDuration);
        write(i, platform::Vec3::LerpUnclamped(tween.start, tween.end, progress));
    }
}

void BM_BareFinishingArrayStep(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<BareFinishing> tweens(count);
    std::vector<platform::Vec3> values(count);
    for (std::size_t i = 0; i < count; ++i) {
        tweens[i].end = FinishingEnd(i);
    }
    std::size_t restarts = 0;
    benchmark::DoNotOptimize(tweens.data());
    for (auto _ : state) {
        StepBareFinishing(tweens, restarts,
                          [&values](std::size_t i, platform::Vec3 v) { values[i] = v; });
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(restarts);
    state.counters["restarts"] = static_cast<double>(restarts);
    ReportPerTween(state, count);
}
BENCHMARK(BM_BareFinishingArrayStep)->Arg(10000)->Arg(100000);

void BM_BareFinishingIntoNodes(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    std::vector<BareFinishing> tweens(count);
    std::vector<platform::Handle<platform::SceneNode>> nodes;
    nodes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        nodes.emplace_back(&engine.CreateNode("Node"));
        tweens[i].end = FinishingEnd(i);
    }
    std::size_t restarts = 0;
    benchmark::DoNotOptimize(tweens.data());
    for (auto _ : state) {
        StepBareFinishing(tweens, restarts, [&nodes](std::size_t i, platform::Vec3 v) {
            if (platform::SceneNode* node = nodes[i].Get()) {
                node->SetLocalPosition(v);
            }
        });
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(restarts);
    state.counters["restarts"] = static_cast<double>(restarts);
    ReportPerTween(state, count);
}
BENCHMARK(BM_BareFinishingIntoNodes)->Arg(10000)->Arg(100000);

} // namespace
