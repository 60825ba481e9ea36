// The game's frames while a word of 12 glyphs bakes on the worker: the bot plays the word's levels
// by touch, as `tuft autoplay --word` does (the first glyph waited for before the boot scene loads,
// as the runner does), while the other glyphs bake. Reported: the longest frame (aim: at most
// 20 ms natively) among the frames of play, timed from one frame's input to the next (so with the
// bot's turn), and apart from them the longest frame that reloaded the scene for the next level
// (its glyph made into meshes and sprites there). The bot plays a level in a few milliseconds, far
// faster than a person, so a level may start before its glyph is baked and its reload then waits
// for the bake: the reload figure is an upper bound of what a player meets. The floor plays the
// same word with every glyph baked before the first frame.
#include "app/autoplay/autoplay_runner.h"
#include "app/cli/game_session.h"
#include "app/cli/options.h"
#include "bench/support/bench_game_session.h"
#include "words/word_play.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace {

constexpr const char* kWord = "ÄBÇDÉFGHÏJKL";

// A game session on a scratch data folder of its own.
class Session : public tuft::bench::BenchGameSession {
public:
    Session() : BenchGameSession("tuft-bench-word") {}
};

// The wall time from each frame's input to the next frame's.
class FrameClock final : public platform::FrameSystem {
public:
    explicit FrameClock(platform::Engine& engine) : m_engine(engine) {
        engine.AddFrameSystem(this);
    }
    ~FrameClock() override { m_engine.RemoveFrameSystem(this); }
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    void AfterInput() override {
        const auto now = std::chrono::steady_clock::now();
        if (m_frames > 0) {
            const double ms = std::chrono::duration<double, std::milli>(now - m_last).count();
            if (m_reloaded) {
                longestReload = std::max(longestReload, ms);
            } else {
                longest = std::max(longest, ms);
            }
            total += ms;
        }
        m_reloaded = false;
        m_last = now;
        ++m_frames;
    }
    void OnSceneUnloaded() override { m_reloaded = true; }

    // Frames of play, and frames that reloaded the scene for the next level.
    double longest = 0.0;
    double longestReload = 0.0;
    double total = 0.0;
    long Intervals() const { return std::max(0L, m_frames - 1); }

private:
    platform::Engine& m_engine;
    std::chrono::steady_clock::time_point m_last;
    long m_frames = 0;
    bool m_reloaded = false;
};

void PlayWord(benchmark::State& state, bool bakeFirst) {
    double longest = 0.0;
    double longestReload = 0.0;
    double total = 0.0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Session session;
        platform::Engine& engine = session.Engine();
        std::string error;
        std::string notice;
        std::unique_ptr<tuft::words::WordPlay> word =
            tuft::words::WordPlay::Start(engine, kWord, error, notice);
        if (!word) {
            state.SkipWithError(error.c_str());
            return;
        }
        const int count = static_cast<int>(word->Glyphs().size());
        for (int i = 0; i < (bakeFirst ? count : 1); ++i) {
            word->WaitForBake(i);
        }
        FrameClock clock(engine);
        tuft::autoplay::AutoplayOptions options;
        options.levels = count;
        state.ResumeTiming();
        const tuft::autoplay::AutoplayResult result = tuft::autoplay::RunAutoplay(engine, options);
        state.PauseTiming();
        if (!result.AllCompleted(count)) {
            state.SkipWithError(result.failure.c_str());
            return;
        }
        longest = std::max(longest, clock.longest);
        longestReload = std::max(longestReload, clock.longestReload);
        total += clock.total;
        frames += clock.Intervals();
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_reload_ms"] = longestReload;
    state.counters["mean_frame_ms"] = frames > 0 ? total / static_cast<double>(frames) : 0.0;
    state.counters["frames_per_word"] =
        static_cast<double>(frames) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_LongestFrameWhileAWordBakes(benchmark::State& state) {
    PlayWord(state, false);
}
BENCHMARK(BM_LongestFrameWhileAWordBakes)->Unit(benchmark::kMillisecond)->Iterations(3);

// Floor: the same word played with every glyph baked before its first frame.
void BM_LongestFrameWhileAWordBakes_AllBakedFloor(benchmark::State& state) {
    PlayWord(state, true);
}
BENCHMARK(BM_LongestFrameWhileAWordBakes_AllBakedFloor)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
