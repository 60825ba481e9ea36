// The autoplay bot on the project's own game and content, at the normal density:
//  - a whole level (boot, the game scene's load, every step played as the bot plays it, the win
//    screen) as game seconds per wall second, in a session whose content is already loaded, as
//    when the game moves from one level to the next (aim: at least 1000x real time), and the same
//    with the content loaded afresh for the level, as at the game's start;
//  - the game scene's reload alone, the part of a level that is not frames;
//  - the peak memory of a process that plays one normal level (aim: at most 64 MB).
#include "app/autoplay/autoplay_runner.h"
#include "app/cli/game_session.h"
#include "app/cli/options.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A game session on a scratch data folder of its own.
class Session {
public:
    Session() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tuft-bench-autoplay-XXXXXX").string();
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
BENCHMARK(BM_AutoplayLevelPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
