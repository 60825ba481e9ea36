// The autoplay bot on the project's own game and content, at the normal density:
//  - a whole level (boot, the game scene's load, every step played as the bot plays it, the win
//    screen) as game seconds per wall second, in a session whose content is already loaded, as
//    when the game moves from one level to the next (aim: at least 1000x real time), and the same
//    with the content loaded afresh for the level, as at the game's start;
//  - the game scene's reload alone, the part of a level that is not frames;
//  - the peak memory of a process that plays one normal level (aim: at most 64 MB);
//  - a soak: 260 levels (ten times the alphabet) one after the other in one session, the
//    resident memory sampled after every level; once the first cycle of 26 letters has been played,
//    everything a level needs was loaded once and the memory must stay flat (aim: within 5 % of the
//    level-26 figure to the end). The curve is printed and kept as counters, one per cycle.
#include "app/autoplay/autoplay_runner.h"
#include "app/cli/game_session.h"
#include "app/cli/options.h"
#include "bench/support/bench_game_session.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A game session on a scratch data folder of its own.
class Session : public tuft::bench::BenchGameSession {
public:
    Session() : BenchGameSession("tuft-bench-autoplay") {}

    // One level from the boot scene; aborts the benchmark when the bot did not complete it.
    double PlayLevel(benchmark::State& state) {
        const tuft::autoplay::AutoplayResult result =
            tuft::autoplay::RunAutoplay(Engine(), tuft::autoplay::AutoplayOptions{});
        if (!result.AllCompleted(1)) {
            state.SkipWithError(result.failure.c_str());
            return 0.0;
        }
        return result.levels.front().gameSeconds;
    }
};

void BM_AutoplayLevelWarm(benchmark::State& state) {
    Session session;
    session.PlayLevel(state); // loads the content once
    double gameSeconds = 0.0;
    for (auto _ : state) {
        gameSeconds += session.PlayLevel(state);
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s_per_level"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoplayLevelWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AutoplayLevelCold(benchmark::State& state) {
    double gameSeconds = 0.0;
    for (auto _ : state) {
        Session session;
        gameSeconds += session.PlayLevel(state);
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayLevelCold)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GameSceneReload(benchmark::State& state) {
    Session session;
    platform::Engine& engine = session.Engine();
    if (!engine.LoadSceneNow(1)) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.LoadSceneNow(1));
    }
}
BENCHMARK(BM_GameSceneReload)->Unit(benchmark::kMillisecond)->UseRealTime();

// In a child process, so that the peak is that of one level and not of the benchmarks before.
void BM_AutoplayLevelPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            long peakKb = -1;
            {
                Session session;
                const tuft::autoplay::AutoplayResult result =
                    tuft::autoplay::RunAutoplay(session.Engine(), {});
                rusage usage{};
                if (result.AllCompleted(1) && getrusage(RUSAGE_SELF, &usage) == 0) {
                    peakKb = usage.ru_maxrss;
                }
            }
            const ssize_t written = write(pipeEnds[1], &peakKb, sizeof peakKb);
            _exit(written == sizeof peakKb ? 0 : 1);
        }
        close(pipeEnds[1]);
        long peakKb = -1;
        const ssize_t got = read(pipeEnds[0], &peakKb, sizeof peakKb);
        close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (got != sizeof peakKb || peakKb < 0) {
            state.SkipWithError("the level did not finish in the child process");
            return;
        }
        state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
    }
}
// Once: a memory figure does not vary like a time, and each repetition would start its child from
// a parent that ran other cases in between.
BENCHMARK(BM_AutoplayLevelPeakMemory)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The resident set of this process now, in kB; -1 when it cannot be read.
long ResidentKb() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) {
        return -1;
    }
    long size = 0;
    long resident = -1;
    const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
    std::fclose(statm);
    return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// Samples the resident memory each time the bot finishes a level.
class ResidentSampler final : public tuft::autoplay::AutoplayListener {
public:
    void LevelFinished(const tuft::autoplay::LevelOutcome& /*level*/) override {
        samples.push_back(ResidentKb());
    }
    std::vector<long> samples;
};

constexpr int kSoakLevels = 260;
constexpr int kSoakCycle = 26;

// In a child process, so that the curve is that of the levels alone; the child sends back the
// resident memory after each level.
void BM_AutoplaySoakResidentMemory(benchmark::State& state) {
    for (auto _ : state) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            ResidentSampler sampler;
            {
                Session session;
                // One bot run a level: the bot keeps every input event of a run for its
                // --record timeline, which is the bot's memory, not the game's.
                for (int level = 0; level < kSoakLevels; ++level) {
                    if (!tuft::autoplay::RunAutoplay(session.Engine(), {}, &sampler).Ok()) {
                        sampler.samples.clear();
                        break;
                    }
                }
            }
            sampler.samples.resize(kSoakLevels, -1);
            const auto bytes = static_cast<ssize_t>(sampler.samples.size() * sizeof(long));
            const ssize_t written = write(pipeEnds[1], sampler.samples.data(), bytes);
            _exit(written == bytes ? 0 : 1);
        }
        close(pipeEnds[1]);
        std::vector<long> samples(kSoakLevels, -1);
        const auto bytes = static_cast<ssize_t>(samples.size() * sizeof(long));
        ssize_t got = 0;
        while (got < bytes) {
            const ssize_t n =
                read(pipeEnds[0], reinterpret_cast<char*>(samples.data()) + got, bytes - got);
            if (n <= 0) {
                break;
            }
            got += n;
        }
        close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (got != bytes || samples.front() < 0 || samples.back() < 0) {
            state.SkipWithError("the soak did not play every level in the child process");
            return;
        }
        const double afterCycle = static_cast<double>(samples[kSoakCycle - 1]);
        double highest = afterCycle;
        std::printf("soak resident memory (MB) after levels:");
        for (int level = kSoakCycle; level <= kSoakLevels; level += kSoakCycle) {
            const double mb = static_cast<double>(samples[static_cast<std::size_t>(level - 1)]);
            std::printf(" %d: %.1f", level, mb / 1024.0);
            char name[32];
            std::snprintf(name, sizeof name, "rss_MB_L%03d", level);
            state.counters[name] = mb / 1024.0;
        }
        for (int level = kSoakCycle; level <= kSoakLevels; ++level) {
            highest = std::max(highest,
                               static_cast<double>(samples[static_cast<std::size_t>(level - 1)]));
        }
        std::printf("\n");
        state.counters["rss_MB_L001"] = static_cast<double>(samples.front()) / 1024.0;
        state.counters["growth_after_cycle_pct"] = (highest / afterCycle - 1.0) * 100.0;
    }
}
BENCHMARK(BM_AutoplaySoakResidentMemory)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
