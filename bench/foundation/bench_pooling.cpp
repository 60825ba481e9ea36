// A pool's hand-out and return of one object (the walk from the front finds it first, its record
// is looked up by node on the way back) beside the floor doing the same bookkeeping in the
// barest form: pushing a handle onto a vector of free objects and popping it off. Both run with
// 64 objects pooled; a second pair hands out and returns 8 objects per cycle.
#include "foundation/pooling/pool.h"
#include "platform/scene/engine.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using foundation::Pool;
using foundation::PoolObject;

constexpr int kPooled = 64;

struct Fixture {
    Fixture() {
        engine.SetConsoleLogging(false);
        engine.SetBuildList({{"Bench", [](platform::Engine&, platform::Scene&) { return true; }}});
        engine.LoadSceneNow(0);
        for (int i = 0; i < kPooled; ++i) {
            nodes.emplace_back(&engine.CreateNode("pooled"));
        }
    }
    platform::Engine engine;
    std::vector<PoolObject> nodes;
};

void BM_PoolCycle(benchmark::State& state) {
    Fixture fixture;
    Pool pool(fixture.nodes);
    const auto batch = static_cast<std::size_t>(state.range(0));
    std::vector<PoolObject> out;
    out.reserve(batch);
    for (auto _ : state) {
        for (std::size_t i = 0; i < batch; ++i) {
            out.push_back(pool.GetFromPool(nullptr));
        }
        for (const PoolObject& object : out) {
            pool.BackToPool(object);
        }
        benchmark::DoNotOptimize(out.data());
        out.clear();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(batch));
}
BENCHMARK(BM_PoolCycle)->Arg(1)->Arg(8);

// The floor: the free objects as a stack of handles.
void BM_PoolCycleFloor(benchmark::State& state) {
    Fixture fixture;
    std::vector<PoolObject> free = fixture.nodes;
    const auto batch = static_cast<std::size_t>(state.range(0));
    std::vector<PoolObject> out;
    out.reserve(batch);
    for (auto _ : state) {
        for (std::size_t i = 0; i < batch; ++i) {
            out.push_back(free.back());
            free.pop_back();
        }
        for (const PoolObject& object : out) {
            free.push_back(object);
        }
        benchmark::DoNotOptimize(out.data());
        out.clear();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(batch));
}
BENCHMARK(BM_PoolCycleFloor)->Arg(1)->Arg(8);

} // namespace
