// The game's frames while a word of 12 glyphs bakes on the worker: the game scene plays its
// level (the first glyph, waited for before the scene loads, as the runner does) and frames of
// 1/60 s are stepped until every other glyph is baked. Reported: the longest frame (aim: at most
// 20 ms natively) and the mean. The floor steps the same game with no bake running, as many
// frames, and reports its own longest frame: what the bake adds is the difference.
#include "app/cli/game_session.h"
#include "app/cli/options.h"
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
constexpr int kGameScene = 1;
constexpr double kDt = 1.0 / 60.0;

class Session {
public:
    Session() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tuft-bench-word-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        m_folder = pattern;
        m_options.dataDir = m_folder.string();
        m_options.contentDir = std::string(tuft::cli::DefaultContentDir());
        m_session =
            tuft::cli::OpenGameSession({m_options, m_arguments, m_environment, m_out, m_err});
        if (!m_session) {
            std::abort();
        }
        m_session->engine->SetConsoleLogging(false);
    }
    ~Session() {
        m_session.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    platform::Engine& Engine() { return *m_session->engine; }

private:
    std::filesystem::path m_folder;
    tuft::cli::CommonOptions m_options;
    std::vector<std::string> m_arguments;
    platform::EnvironmentLookup m_environment = [](std::string_view) {
        return std::optional<std::string>();
    };
    std::ostringstream m_out;
    std::ostringstream m_err;
    std::optional<tuft::cli::GameSession> m_session;
};

// Steps one frame and returns its wall time in milliseconds.
double TimedStep(platform::Engine& engine) {
    const auto start = std::chrono::steady_clock::now();
    engine.Step(kDt);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void Report(benchmark::State& state, double longest, double total, long frames) {
    state.counters["longest_frame_ms"] = longest;
    state.counters["mean_frame_ms"] = frames > 0 ? total / static_cast<double>(frames) : 0.0;
    state.counters["frames"] = static_cast<double>(frames);
}

long s_framesWhileBaking = 0;

void BM_LongestFrameWhileAWordBakes(benchmark::State& state) {
    double longest = 0.0;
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
        word->WaitForBake(0);
        if (!engine.LoadSceneNow(kGameScene)) {
            state.SkipWithError("the game scene did not load");
            return;
        }
        state.ResumeTiming();
        while (word->BakesFinished() < word->BakeCount()) {
            const double ms = TimedStep(engine);
            longest = std::max(longest, ms);
            total += ms;
            ++frames;
        }
    }
    s_framesWhileBaking =
        std::max(s_framesWhileBaking, frames / std::max<long>(1, state.iterations()));
    Report(state, longest, total, frames);
}
BENCHMARK(BM_LongestFrameWhileAWordBakes)->Unit(benchmark::kMillisecond)->Iterations(3);

// Floor: the same game scene, as many frames, no bake running.
void BM_LongestFrameWhileAWordBakes_NoBakeFloor(benchmark::State& state) {
    double longest = 0.0;
    double total = 0.0;
    long frames = 0;
    const long wanted = std::max<long>(60, s_framesWhileBaking);
    for (auto _ : state) {
        state.PauseTiming();
        Session session;
        platform::Engine& engine = session.Engine();
        if (!engine.LoadSceneNow(kGameScene)) {
            state.SkipWithError("the game scene did not load");
            return;
        }
        state.ResumeTiming();
        for (long i = 0; i < wanted; ++i) {
            const double ms = TimedStep(engine);
            longest = std::max(longest, ms);
            total += ms;
            ++frames;
        }
    }
    Report(state, longest, total, frames);
}
BENCHMARK(BM_LongestFrameWhileAWordBakes_NoBakeFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
