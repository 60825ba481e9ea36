// The cost of raising an event against the floor it cannot beat: a bare loop over the same
// number of indirect calls, each on its own object.
#include "platform/events/event.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <vector>

namespace {

struct Counter {
    long long total = 0;
    void OnStep(int step) { total += step; }
};

// What a hand-written list of callbacks would hold: the object and a function to call on it.
struct BareCallback {
    Counter* counter;
    void (*call)(Counter*, int);
};

void CallOnStep(Counter* counter, int step) {
    counter->OnStep(step);
}

void BM_EventRaise(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Counter> counters(count);
    platform::Event<void(int)> event;
    for (Counter& counter : counters) {
        event.Add<&Counter::OnStep>(&counter);
    }
    int step = 0;
    for (auto _ : state) {
        event.Raise(++step);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(1000);

void BM_BareIndirectCalls(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Counter> counters(count);
    std::vector<BareCallback> callbacks;
    for (Counter& counter : counters) {
        callbacks.push_back({&counter, &CallOnStep});
    }
    // Hides the targets from the optimiser, as the event's stubs are hidden from it.
    benchmark::DoNotOptimize(callbacks.data());
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (const BareCallback& callback : callbacks) {
            callback.call(callback.counter, step);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareIndirectCalls)->Arg(1)->Arg(1000);

} // namespace
