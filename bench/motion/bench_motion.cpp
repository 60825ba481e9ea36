// The per-frame cost of 10,000 running motions, per motion, beside the engine's tween layer doing
// the same work and the floor neither can beat: a bare array of start/end/time structs stepped the
// same way (out-quad easing, a completion test, one position written per element). Between them,
// the least a motion run as a routine can cost: a hand-written routine on the same host doing the
// same step with nothing else (no action object, no curve test, no NaN guard).
//
// A last floor writes the same values into the nodes themselves, through their handles.
//
// Motions and tweens are stepped by whole engine frames, as in the game; with no scripts in the
// scene the frame's own passes cost next to nothing beside 10,000 elements. "per_motion" is
// seconds per element per frame (printed with an SI prefix: 3.1n is 3.1 ns).
#include "motion/easing.h"
#include "motion/routine_host.h"
#include "motion/vexmor_tools.h"
#include "platform/scene/engine.h"
#include "platform/tween/tweens.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using VexmorLibrary::Core::VexmorTools;
using VexmorLibrary::Core::EasingTools::Easing;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kFrameF = 1.0f / 60.0f;
// Long enough that nothing ends during a run, so every step does the full work.
constexpr float kDuration = 1.0e7f;

void ReportPerElement(benchmark::State& state, std::size_t count) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
    state.counters["per_motion"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

platform::Vec3 EndOf(std::size_t i) {
    return {static_cast<float>(i), 1.0f, 2.0f};
}

void BM_MotionLocalPosition(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    for (std::size_t i = 0; i < count; ++i) {
        platform::SceneNode& node = engine.CreateNode("Node");
        VexmorTools::LocalPosition(node, EndOf(i), kDuration, 0.0f, std::nullopt,
                                   &Easing::EaseOutQuad);
    }
    for (auto _ : state) {
        engine.Step(kFrame);
        benchmark::ClobberMemory();
    }
    ReportPerElement(state, count);
}
BENCHMARK(BM_MotionLocalPosition)->Arg(10000);

platform::TimedRoutine MinimalMove(platform::Handle<platform::SceneNode> node, platform::Vec3 end,
                                   float duration) {
    const platform::FrameTime& time = platform::Engine::Current().Time();
    float (*const ease)(float) = &Easing::EaseOutQuad;
    const platform::Vec3 start = node->LocalPosition();
    float t = 0.0f;
    while (t < 1.0f) {
        t += time.DeltaTime() / duration;
        node->SetLocalPosition(start + ease(t) * (end - start));
        co_await platform::NextFrame();
    }
    node->SetLocalPosition(end);
}

void BM_MinimalRoutine(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    for (std::size_t i = 0; i < count; ++i) {
        platform::SceneNode& node = engine.CreateNode("Node");
        VexmorLibrary::Core::RoutineHost::Instance().StartRoutine(
            MinimalMove(&node, EndOf(i), kDuration));
    }
    for (auto _ : state) {
        engine.Step(kFrame);
        benchmark::ClobberMemory();
    }
    ReportPerElement(state, count);
}
BENCHMARK(BM_MinimalRoutine)->Arg(10000);

void BM_TweenLocalMove(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    for (std::size_t i = 0; i < count; ++i) {
        platform::SceneNode& node = engine.CreateNode("Node");
        platform::Tweens::LocalMove(node, EndOf(i), kDuration);
    }
    for (auto _ : state) {
        engine.Step(kFrame);
        benchmark::ClobberMemory();
    }
    ReportPerElement(state, count);
}
BENCHMARK(BM_TweenLocalMove)->Arg(10000);

// The frame itself with nothing running, to read the two above net of it.
void BM_EmptyFrame(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    for (std::size_t i = 0; i < count; ++i) {
        engine.CreateNode("Node");
    }
    for (auto _ : state) {
        engine.Step(kFrame);
        benchmark::ClobberMemory();
    }
    ReportPerElement(state, count);
}
BENCHMARK(BM_EmptyFrame)->Arg(10000);

struct BareMotion {
    platform::Vec3 start;
    platform::Vec3 end;
    float time = 0.0f;
    float duration = 0.0f;
};

void BM_BareArrayFloor(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<BareMotion> motions(count);
    std::vector<platform::Vec3> values(count);
    for (std::size_t i = 0; i < count; ++i) {
        motions[i].end = EndOf(i);
        motions[i].duration = kDuration;
    }
    benchmark::DoNotOptimize(motions.data());
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            BareMotion& motion = motions[i];
            motion.time += kFrameF;
            if (motion.time >= motion.duration) {
                values[i] = motion.end;
                continue;
            }
            const float t = motion.time / motion.duration;
            values[i] = platform::Vec3::LerpUnclamped(motion.start, motion.end, t * (2.0f - t));
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(values.data());
    ReportPerElement(state, count);
}
BENCHMARK(BM_BareArrayFloor)->Arg(10000);

// The same floor writing each position into its node through the node's handle, as anything that
// moves nodes must.
void BM_BareIntoNodesFloor(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    std::vector<BareMotion> motions(count);
    std::vector<platform::Handle<platform::SceneNode>> nodes;
    nodes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        nodes.emplace_back(&engine.CreateNode("Node"));
        motions[i].end = EndOf(i);
        motions[i].duration = kDuration;
    }
    benchmark::DoNotOptimize(motions.data());
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            platform::SceneNode* node = nodes[i].Get();
            if (node == nullptr) {
                continue;
            }
            BareMotion& motion = motions[i];
            motion.time += kFrameF;
            if (motion.time >= motion.duration) {
                node->SetLocalPosition(motion.end);
                continue;
            }
            const float t = motion.time / motion.duration;
            node->SetLocalPosition(
                platform::Vec3::LerpUnclamped(motion.start, motion.end, t * (2.0f - t)));
        }
        benchmark::ClobberMemory();
    }
    ReportPerElement(state, count);
}
BENCHMARK(BM_BareIntoNodesFloor)->Arg(10000);

} // namespace
