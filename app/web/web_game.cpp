// The game in a page; see web_game.h.
#include "app/web/web_game.h"

#include "app/cli/options.h"
#include "app/web/game_view.h"
#include "app/web/page_state_hook.h"
#include "app/web/scene_choice.h"
#include "app/web/web_content_fetcher.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/openal_device.h"
#include "platform/content/content_library.h"
#include "platform/log/log.h"
#include "platform/reporting/reporting.h"
#include "platform/web/page_audio.h"
#include "platform/web/page_vibration.h"

#include <emscripten/emscripten.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace tuft::web {

namespace {

// The page address's query part ("?scene=3", "" where there is none), its first bytes into
// `out`; a query is plain ASCII, percent-encoded.
std::vector<unsigned char> ReadFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

std::unique_ptr<WebGame> WebGame::Start(std::string_view scene, bool timedRun, std::string& error) {
    cli::CommonOptions options;
    options.dataDir = kDataFolder;
    options.contentDir = kContentFolder;
    const std::vector<std::string> noArguments;
    // A page has no environment: no data folder override and no SDK secrets, so attribution and
    // the social SDK stay off (with one warning saying so).
    const platform::EnvironmentLookup noEnvironment = [](std::string_view) {
        return std::optional<std::string>();
    };
    std::ostringstream out;
    std::ostringstream err;
    std::optional<cli::GameSession> session =
        cli::OpenGameSession({options, noArguments, noEnvironment, out, err});
    if (!session) {
        error = err.str();
        while (!error.empty() && error.back() == '\n') {
            error.pop_back();
        }
        return nullptr;
    }
    std::unique_ptr<WebGame> game(new WebGame(std::move(*session)));
    platform::Engine& engine = *game->m_session.engine;
    // The page's download leaves the mesh buffers out; they come from the site when used.
    game->m_fetcher = std::make_shared<WebContentFetcher>(kContentFolder, kContentSite);
    platform::ContentLibrary::Of(engine).SetFetcher(game->m_fetcher);
    // Prefs are durable as they are set; Save() finishes the backend's housekeeping before a
    // phone may end the hidden page.
    game->m_hideNotice =
        std::make_unique<platform::PageHideNotice>([&engine] { engine.Prefs().Save(); });

    // The recorder already keeps every line in memory (and in the page's in-memory data folder);
    // the console shows them as they happen.
    platform::Reporting& reporting = platform::Reporting::Current();
    reporting.GetRecorder().AddSink(std::make_unique<platform::ConsoleEventSink>());
    reporting.GetHaptics().SetOutput(&platform::VibrateOnPage);
    // The page resumes the audio context on the first touch or click; until then, and in a
    // browser without Web Audio, the game runs silent with the same timing.
    // A timed run is silent, like the native runner's: the same mixing, and no device to feed.
    std::string soundError;
    if (timedRun) {
        platform::Log::Info("a timed run: no sound");
    } else if (auto sound = platform::OpenAlDevice::OpenDefault(soundError)) {
        platform::AudioMixer::Current().SetDevice(std::move(sound));
        platform::InstallPageAudio();
    } else {
        platform::Log::Warning("no sound: " + soundError);
        platform::AudioMixer::Current().SetNoOutputDevice(soundError);
    }

    game->m_gl = platform::WebGlContext::Create(kCanvas, error);
    if (!game->m_gl) {
        return nullptr;
    }
    if (timedRun) {
        // Made before the renderer: the run's marks go around it among the frame systems.
        game->m_run = std::make_unique<timing::TimedFrameRun>(engine);
    }
    game->m_renderer = std::make_unique<platform::render::SceneRenderer>(engine);
    if (game->m_run) {
        game->m_run->BracketRenderer();
    }
    if (error = game->m_renderer->Initialise(); !error.empty()) {
        return nullptr;
    }
    game->m_renderer->SetFallbackFont(ReadFile(kFallbackFontFile));
    game->m_input = std::make_unique<platform::PageInput>(engine, kCanvas);
    if (timedRun) {
        game->m_runPointer = std::make_unique<timing::CirclingPointer>(game->m_input.get());
        engine.GetInput().AttachSource(game->m_runPointer.get());
    } else {
        engine.GetInput().AttachSource(game->m_input.get());
    }
    const std::optional<int> index = SceneFromPage(scene, engine.SceneCountInBuildList(), error);
    if (!index) {
        return nullptr;
    }
    if (!engine.LoadSceneNow(*index)) {
        error = "scene " + std::to_string(*index) + " could not be loaded (see the log above)";
        return nullptr;
    }
    return game;
}

void WebGame::Frame() {
    const double start = emscripten_get_now();
    const double dt = m_frames == 0 ? 1.0 / 60.0 : (start - m_previousFrameStartMs) / 1000.0;
    m_previousFrameStartMs = start;
    platform::Engine& engine = *m_session.engine;
    if (!m_run) {
        engine.Step(dt);
    } else if (!m_run->Done()) {
        m_run->Step();
    } else {
        // Past the run the game goes on at the run's pace, so the page stays as it was measured.
        engine.Step(timing::kFrameDt);
        if (!m_runPublished) {
            m_runPublished = true;
            const platform::ScreenSize screen = engine.InputNow().Screen().size;
            PublishTimedRun(m_run->FrameTimesMs(), m_run->DrawTimesMs(), screen.width,
                            screen.height);
        }
    }
    const double frameTimeMs = emscripten_get_now() - start;
    ++m_frames;
    ReadGameView(engine, m_view);
    PublishFrame(m_frames, frameTimeMs, m_view, m_targetScratch);
    if (m_frames == 1) {
        m_fetcher->StartPrefetching();
    }
    m_wakeLock.Want(!m_run && m_view.state == std::string_view("Playing"));
}

} // namespace tuft::web
