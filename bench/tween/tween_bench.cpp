// The cost of stepping 10,000 running tweens in one frame, per tween, against the floor it cannot
// beat: a bare array of start/end/time structs stepped the same way (out-quad, a completion test,
// one value written per tween into a contiguous array). A second floor writes the same values
// into the nodes themselves, through their handles, as any runner must: 10,000 separately
// allocated nodes and their life tokens do not fit in a core's cache, so that floor is the one
// the runner's own bookkeeping is measured against.
#include "platform/scene/engine.h"
#include "platform/tween/tween_runner.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdint>
#include <vector>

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

} // namespace
