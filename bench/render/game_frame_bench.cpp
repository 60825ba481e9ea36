// The frame time of the game scene while the player felts: one iteration is one engine frame -
// update and draw, finished on the GPU (glFinish) so the drawing is counted, not just queued -
// with the pointer held down and circling over the pad. Needs a window (Xvfb through
// scripts/with-display.sh); without one the benchmark reports why and measures nothing.
#include "app/cli/game_session.h"
#include "app/cli/options.h"
#include "platform/input/input_source.h"
#include "platform/render/gl.h"
#include "platform/render/scene_renderer.h"
#include "platform/window/desktop_window.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The pointer goes down at the centre of the screen and circles there, one step per frame.
class CirclingPointer final : public platform::InputSource {
public:
    void SetScreen(platform::ScreenSize size) { m_size = size; }
    void CollectDue(double /*frameStartRealTime*/,
                    std::vector<platform::InputEvent>& out) override {
        const float cx = static_cast<float>(m_size.width) * 0.5f;
        const float cy = static_cast<float>(m_size.height) * 0.5f;
        const float r = static_cast<float>(m_size.width) * 0.25f;
        const float a = static_cast<float>(m_step++) * 0.05f;
        const float x = cx + r * std::cos(a);
        const float y = cy + r * std::sin(a);
        out.push_back(m_step == 1 ? platform::InputEvent::PointerDown(x, y)
                                  : platform::InputEvent::PointerMove(x, y));
    }

private:
    platform::ScreenSize m_size;
    int m_step = 0;
};

void BM_GameFrameWhileFelting(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "tuft-render-bench";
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
    std::optional<tuft::cli::GameSession> session =
        tuft::cli::OpenGameSession({options, noArguments, environment, out, err});
    if (!session) {
        state.SkipWithError(err.str().c_str());
        return;
    }
    platform::Engine& engine = *session->engine;
    engine.SetConsoleLogging(false);
    std::string error;
    auto window = platform::DesktopWindow::Open(engine, platform::WindowOptions{}, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    platform::render::SceneRenderer renderer(engine);
    if (error = renderer.Initialise(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::ifstream font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    renderer.SetFallbackFont(
        {std::istreambuf_iterator<char>(font), std::istreambuf_iterator<char>()});
    CirclingPointer pointer;
    pointer.SetScreen(window->FramebufferSize());
    window->SetForwardedSource(&pointer);
    engine.GetInput().AttachSource(window.get());
    engine.LoadSceneNow(0);
    // Into the game scene and past the camera's opening framing before measuring.
    for (int i = 0; i < 150; ++i) {
        engine.Step(kFrame);
    }
    for (auto _ : state) {
        engine.Step(kFrame);
        glFinish();
    }
    state.counters["meshes"] = renderer.Stats().meshesDrawn;
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["mesh_uploads"] =
        benchmark::Counter(static_cast<double>(renderer.MeshUploads()));
}
// One run of a fixed length: the set-up (content, window, context) is far dearer than a frame.
BENCHMARK(BM_GameFrameWhileFelting)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace
