// 1,000 Minions on one bezier path, a whole engine frame each iteration, beside its floor: a bare
// loop that finds the closest point of the same sampled path for the same 1,000 targets by
// walking every segment, which is what each minion's frame would cost without the path's segment
// tree. Both run at three path lengths (vertex counts), so the two lines show the minions' cost
// staying nearly flat while the floor grows with the samples. A third pair times one
// closest-point query of the vertex path against the same walk, at the same lengths.
//
// The road winds in both directions over hills, like the demo's, and the targets stand beside it
// all along its length, a few units to either side, as runners do.
#include "movement/minion.h"
#include "platform/math/mathf.h"
#include "platform/path/bezier_path.h"
#include "platform/path/vertex_path.h"
#include "platform/scene/engine.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

using platform::Vec3;

constexpr int kMinions = 1000;

// A winding road of `segments` cubic segments, 12 units ahead each.
std::vector<Vec3> RoadPoints(int segments) {
    std::vector<Vec3> points;
    for (int s = 0; s <= segments; ++s) {
        const float z = 12.0f * static_cast<float>(s);
        const float x = 8.0f * std::sin(0.9f * static_cast<float>(s));
        const float y = 1.5f * std::sin(0.4f * static_cast<float>(s));
        const float slope = 8.0f * 0.9f * std::cos(0.9f * static_cast<float>(s)) / 12.0f * 4.0f;
        if (s > 0) {
            points.emplace_back(x - slope, y, z - 4.0f);
        }
        points.emplace_back(x, y, z);
        if (s < segments) {
            points.emplace_back(x + slope, y, z + 4.0f);
        }
    }
    return points;
}

// Beside the road all along it: a few units to either side of the path's own points.
std::vector<Vec3> Targets(const platform::VertexPath& path) {
    std::vector<Vec3> targets;
    for (int i = 0; i < kMinions; ++i) {
        const float along = path.Length() * (static_cast<float>(i) + 0.5f) / kMinions;
        const Vec3 p = path.GetPointAtDistance(along, platform::EndOfPathInstruction::Stop);
        const float side = 4.0f * std::sin(static_cast<float>(i) * 1.7f);
        targets.push_back(p + Vec3(side, 0.5f, 0.3f * side));
    }
    return targets;
}

// Spacing 0.5, 0.125 and 0.03125 on a road of 20 segments (about 250 units): about 500, 2,000
// and 8,000 vertices.
float SpacingOf(std::int64_t arg) {
    return 0.5f / static_cast<float>(1 << (2 * arg));
}

struct MinionScene {
    explicit MinionScene(float spacing) {
        engine.SetConsoleLogging(false);
        platform::SceneNode& road = engine.CreateNode("Road");
        bezier = &road.AddScript<platform::BezierPath>();
        bezier->SetPoints(RoadPoints(20));
        bezier->SetSpacing(spacing);
        const std::vector<Vec3> targets = Targets(bezier->Path());
        for (int i = 0; i < kMinions; ++i) {
            platform::SceneNode& target = engine.CreateNode("Target");
            target.SetPosition(targets[static_cast<std::size_t>(i)]);
            platform::SceneNode& node = engine.CreateNode("Minion");
            auto& minion = node.AddScript<movement::Minion>();
            minion.pathObject.Reset(bezier);
            minion.target.Reset(&target);
        }
        engine.Step(1.0 / 60.0);
    }

    platform::Engine engine;
    platform::BezierPath* bezier = nullptr;
};

// The closest point by walking every segment: the floor's query.
Vec3 ClosestByWalk(std::span<const Vec3> points, Vec3 q) {
    Vec3 best = points[0];
    float bestSqr = platform::mathf::Infinity;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 d = points[i + 1] - points[i];
        const float len2 = d.SqrMagnitude();
        const float t =
            len2 > 0.0f ? platform::mathf::Clamp01(Vec3::Dot(q - points[i], d) / len2) : 0.0f;
        const Vec3 p = points[i] + d * t;
        const float sqr = (p - q).SqrMagnitude();
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = p;
        }
    }
    return best;
}

void BM_MinionsOnOnePath(benchmark::State& state) {
    MinionScene scene(SpacingOf(state.range(0)));
    for (auto _ : state) {
        scene.engine.Step(1.0 / 60.0);
    }
    state.counters["samples"] = static_cast<double>(scene.bezier->Path().NumPoints());
    state.counters["minions"] = kMinions;
}
BENCHMARK(BM_MinionsOnOnePath)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_MinionsFloor_BareClosestPointLoop(benchmark::State& state) {
    MinionScene scene(SpacingOf(state.range(0)));
    const platform::VertexPath& path = scene.bezier->Path();
    const std::vector<Vec3> targets = Targets(path);
    for (auto _ : state) {
        for (const Vec3& q : targets) {
            benchmark::DoNotOptimize(ClosestByWalk(path.Points(), q));
        }
        benchmark::ClobberMemory();
    }
    state.counters["samples"] = static_cast<double>(path.NumPoints());
}
BENCHMARK(BM_MinionsFloor_BareClosestPointLoop)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_ClosestPointQuery(benchmark::State& state) {
    MinionScene scene(SpacingOf(state.range(0)));
    const platform::VertexPath& path = scene.bezier->Path();
    const std::vector<Vec3> targets = Targets(path);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.GetClosestPointOnPath(targets[i]));
        i = (i + 1) % targets.size();
    }
    state.counters["samples"] = static_cast<double>(path.NumPoints());
}
BENCHMARK(BM_ClosestPointQuery)->DenseRange(0, 2);

void BM_ClosestPointQueryFloor_Walk(benchmark::State& state) {
    MinionScene scene(SpacingOf(state.range(0)));
    const platform::VertexPath& path = scene.bezier->Path();
    const std::vector<Vec3> targets = Targets(path);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ClosestByWalk(path.Points(), targets[i]));
        i = (i + 1) % targets.size();
    }
    state.counters["samples"] = static_cast<double>(path.NumPoints());
}
BENCHMARK(BM_ClosestPointQueryFloor_Walk)->DenseRange(0, 2);

} // namespace
