// The frame time of the game scene while the player felts, beside its floor, on one game session
// in one window (Xvfb through scripts/with-display.sh; without a display the benchmarks report why
// and measure nothing):
// - BM_GameFrameWhileFelting: one engine frame - update and draw, finished on the GPU (glFinish)
//   so the drawing is counted, not just queued - of the timed frame run that the browser page
//   times too (app/frame_timing/timed_frame_run.h: the boot scene into the game scene, the same
//   warm-up, the same frames of 1/60 s, the pointer circling over the pad on a 540 x 960
//   screen). Its counters cpp_frame_ms_median and cpp_frame_ms_mean are that run's C++ frame
//   time without the wait for the GPU, the figure the page reports for the same frames;
//   cpp_draw_ms_* the renderer's share of it and cpp_update_ms_* the rest.
// - BM_GameFrameFloor_DrawOnly: the floor - the renderer drawing the same scene as the run left
//   it, finished on the GPU, with no update and nothing to upload.
#include "app/cli/game_session.h"
#include "app/cli/options.h"
#include "app/frame_timing/circling_pointer.h"
#include "app/frame_timing/timed_frame_run.h"
#include "platform/render/gl.h"
#include "platform/render/scene_renderer.h"
#include "platform/window/desktop_window.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

using tuft::timing::TimedFrameRun;

// The session, its window and renderer, built once for both benchmarks (one window per process).
struct FeltingGame {
    std::optional<tuft::cli::GameSession> session;
    std::unique_ptr<platform::DesktopWindow> window;
    std::unique_ptr<platform::render::SceneRenderer> renderer;
    std::unique_ptr<tuft::timing::CirclingPointer> pointer;
    std::unique_ptr<TimedFrameRun> run;
    std::string error;

    FeltingGame() {
        // Fresh saves each time, so the run plays the first level like a fresh page does.
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / "tuft-render-bench";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        tuft::cli::CommonOptions options;
        options.dataDir = data.string();
        options.contentDir = std::string(tuft::cli::DefaultContentDir());
        const std::vector<std::string> noArguments;
        const platform::EnvironmentLookup environment = [](std::string_view) {
            return std::optional<std::string>();
        };
        std::ostringstream out;
        std::ostringstream err;
        session = tuft::cli::OpenGameSession({options, noArguments, environment, out, err});
        if (!session) {
            error = err.str();
            return;
        }
        platform::Engine& engine = *session->engine;
        engine.SetConsoleLogging(false);
        platform::WindowOptions size;
        size.width = tuft::timing::kScreen.width;
        size.height = tuft::timing::kScreen.height;
        window = platform::DesktopWindow::Open(engine, size, error);
        if (!window) {
            error = "no window: " + error;
            return;
        }
        // The run's marks go around the renderer among the frame systems.
        run = std::make_unique<TimedFrameRun>(engine);
        renderer = std::make_unique<platform::render::SceneRenderer>(engine);
        run->BracketRenderer();
        if (error = renderer->Initialise(); !error.empty()) {
            return;
        }
        std::ifstream font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        renderer->SetFallbackFont(
            {std::istreambuf_iterator<char>(font), std::istreambuf_iterator<char>()});
        pointer = std::make_unique<tuft::timing::CirclingPointer>(window.get());
        engine.GetInput().AttachSource(pointer.get());
        engine.LoadSceneNow(0);
    }
    ~FeltingGame() {
        // The renderer's GL objects go while the window's context is still there.
        renderer.reset();
        run.reset();
    }
};

FeltingGame& Game() {
    static FeltingGame game;
    return game;
}

// Into the game scene and past the camera's opening framing, whichever benchmark comes first.
void WarmUp(TimedFrameRun& run) {
    while (!run.WarmedUp()) {
        run.Step();
        glFinish();
    }
}

void BM_GameFrameWhileFelting(benchmark::State& state) {
    FeltingGame& game = Game();
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    TimedFrameRun& run = *game.run;
    WarmUp(run);
    for (auto _ : state) {
        run.Step();
        glFinish();
    }
    const platform::render::SceneRenderer& renderer = *game.renderer;
    const platform::ScreenSize screen = game.window->FramebufferSize();
    const tuft::timing::FrameTimeSummary cpp = TimedFrameRun::Summarise(run.FrameTimesMs());
    const tuft::timing::FrameTimeSummary draw = TimedFrameRun::Summarise(run.DrawTimesMs());
    const tuft::timing::FrameTimeSummary update = TimedFrameRun::Summarise(run.UpdateTimesMs());
    state.counters["cpp_frame_ms_median"] = cpp.medianMs;
    state.counters["cpp_frame_ms_mean"] = cpp.meanMs;
    state.counters["cpp_draw_ms_median"] = draw.medianMs;
    state.counters["cpp_draw_ms_mean"] = draw.meanMs;
    state.counters["cpp_update_ms_median"] = update.medianMs;
    state.counters["cpp_update_ms_mean"] = update.meanMs;
    state.counters["timed_frames"] = cpp.frames;
    state.counters["screen_width"] = screen.width;
    state.counters["screen_height"] = screen.height;
    state.counters["meshes"] = renderer.Stats().meshesDrawn;
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["mesh_uploads"] = static_cast<double>(renderer.MeshUploads());
    state.counters["mesh_partial_uploads"] =
        static_cast<double>(renderer.Meshes().PartialUploadCount());
    state.counters["uploaded_vertices"] =
        static_cast<double>(renderer.Meshes().UploadedVertexCount());
    state.SetLabel("floor: BM_GameFrameFloor_DrawOnly");
}
// Exactly the timed run's frames, once: the set-up (content, window, context) is far dearer than
// a frame, the browser times the same ones, and the run's frames are spent after one repetition.
BENCHMARK(BM_GameFrameWhileFelting)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(tuft::timing::kMeasuredFrames)
    ->Repetitions(1);

void BM_GameFrameFloor_DrawOnly(benchmark::State& state) {
    FeltingGame& game = Game();
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    WarmUp(*game.run);
    platform::render::SceneRenderer& renderer = *game.renderer;
    for (auto _ : state) {
        renderer.Render();
        glFinish();
    }
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
}
BENCHMARK(BM_GameFrameFloor_DrawOnly)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(tuft::timing::kMeasuredFrames)
    ->Repetitions(1);

} // namespace
