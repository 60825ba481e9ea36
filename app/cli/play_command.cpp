// `tuft play`: the argument rules, the window and renderer set-up, and the two loops (paced
// live frames; fixed frames for a screenshot). See play_command.h.
#include "app/cli/play_command.h"

#include "app/cli/game_session.h"
#include "app/cli/option_rows.h"
#include "app/cli/output_path.h"
#include "app/cli/scene_number.h"
#include "app/cli/state_dump.h"
#include "app/cli/value_text.h"
#include "app/cli/word_option.h"
#include "app/game_summary.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/openal_device.h"
#include "platform/input/timeline.h"
#include "platform/input/timeline_source.h"
#include "platform/log/log.h"

#if TUFT_HAS_WINDOW
#include "platform/render/frame_capture.h"
#include "platform/render/scene_renderer.h"
#include "platform/window/desktop_window.h"
#include "platform/window/frame_pacer.h"
#endif

#include <fstream>
#include <iterator>
#include <optional>

namespace tuft::cli {

const std::string_view kPlayUsage =
    "  play [--scene N] [--frames F [--screenshot FILE.png]] [--input TIMELINE.json]\n"
    "       [--dump FILE] [--word TEXT]\n"
    "                   open the game in a window from scene N (0); with --frames play F\n"
    "                   frames, then exit as on close; with --screenshot step the F frames at\n"
    "                   a fixed rate and write the last as a PNG; the timeline replaces the\n"
    "                   mouse; --dump writes the scene's state at exit as run --dump does;\n"
    "                   --word plays the word, each glyph a level (12 at most)\n";

namespace {

struct PlayArguments {
    int scene = 0;
    std::optional<long> frames;
    std::optional<std::string> screenshot;
    std::optional<std::string> input;
    std::optional<std::string> dump;
    std::optional<std::string> word;
};

std::string ParsePlayArguments(const std::vector<std::string>& args, PlayArguments& out) {
    const platform::OptionRow rows[] = {
        WholeNumberOption("--scene", 0, out.scene),
        WholeNumberOption("--frames", 1, out.frames),
        platform::option::Text("--screenshot", out.screenshot),
        platform::option::Text("--input", out.input),
        platform::option::Text("--dump", out.dump),
        WordOption(out.word),
    };
    if (std::string error = platform::ParseOptions("play", args, rows); !error.empty()) {
        return error;
    }
    if (out.screenshot && !out.frames) {
        return "play: --screenshot needs --frames F";
    }
    return {};
}

#if TUFT_HAS_WINDOW
// Text is drawn with this when the content brings no font of its own.
constexpr const char* kFallbackFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

constexpr long kLongestHiddenFrames = 60;

bool DrewSomething(const platform::render::RenderStats& stats) {
    return stats.meshesDrawn + stats.spritesDrawn + stats.particlesDrawn + stats.uiElementsDrawn >
           0;
}

// Tells the player once, in the window's title and on standard error, when progress stopped being
// saved (the saves file could not be used, or a change could not be written).
class LostSavesNotice {
public:
    void Check(platform::Engine& engine, platform::DesktopWindow& window, std::ostream& err) {
        if (m_told) {
            return;
        }
        if (const std::optional<std::string> reason = LostSavesReason(engine)) {
            m_told = true;
            window.SetTitle(window.Title() + " - progress is not being saved");
            ReportError(err, "play: progress is not being saved: " + *reason);
        }
    }

private:
    bool m_told = false;
};

std::vector<unsigned char> ReadFallbackFont() {
    std::ifstream file(kFallbackFontFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
#endif

} // namespace

int RunPlayCommand(const CommandContext& context) {
    PlayArguments args;
    if (const std::string error = ParsePlayArguments(context.arguments, args); !error.empty()) {
        return ReportError(context.err, error);
    }
    // Before the frames are played (and their progress stored), not after.
    if (args.screenshot) {
        if (const std::string error = CheckOutputFile("play", "--screenshot", *args.screenshot);
            !error.empty()) {
            return ReportError(context.err, error);
        }
    }
    if (args.dump) {
        if (const std::string error = CheckOutputFile("play", "--dump", *args.dump);
            !error.empty()) {
            return ReportError(context.err, error);
        }
    }
    std::optional<platform::TimelineSource> timeline;
    if (args.input) {
        try {
            timeline.emplace(platform::LoadTimelineFile(*args.input));
        } catch (const platform::TimelineError& e) {
            return ReportError(context.err, *args.input + ": " + e.what());
        }
    }
    std::optional<GameSession> session = OpenGameSession(context);
    if (!session) {
        return kExitUsage;
    }
    platform::Engine& engine = *session->engine;
    // Before a window opens: a bad number is refused as run refuses it.
    if (const std::string error = CheckSceneNumber("play", engine, args.scene); !error.empty()) {
        return ReportError(context.err, error);
    }
#if !TUFT_HAS_WINDOW
    return ReportError(context.err,
                       "play: this build has no window (GLFW or GLES 3 were not found when it was "
                       "configured); use tuft run",
                       1);
#else
    // Refused before a window opens; the bake of the first glyph waits here, not in a frame.
    // Declared before the window and renderer, so that it ends (leaving the word) after them.
    std::unique_ptr<words::WordPlay> word;
    if (args.word) {
        word = StartWord(context, engine, "play", *args.word);
        if (!word) {
            return kExitUsage;
        }
    }

    std::string error;
    // The live window opens hidden and appears with its first frame that draws something: the
    // boot scene draws nothing, and a window should never open blank.
    platform::WindowOptions windowOptions;
    windowOptions.visible = args.screenshot.has_value();
    std::unique_ptr<platform::DesktopWindow> window =
        platform::DesktopWindow::Open(engine, windowOptions, error);
    if (!window) {
        return ReportError(context.err, "play: " + error, 1);
    }
    // Declared after the window so that it is gone before the window's GL context.
    platform::render::SceneRenderer renderer(engine);
    if (error = renderer.Initialise(); !error.empty()) {
        return ReportError(context.err, "play: " + error, 1);
    }
    renderer.SetFallbackFont(ReadFallbackFont());
    engine.GetInput().AttachSource(window.get());
    if (timeline) {
        window->SetForwardedSource(&*timeline);
    }
    // Live play is heard; fixed frames for a screenshot are not played in real time, so they
    // keep the null device (and never open a sound card). Without an output the game runs
    // silent, as it does headless.
    if (!args.screenshot) {
        if (auto sound = platform::OpenAlDevice::OpenDefault(error)) {
            platform::AudioMixer::Current().SetDevice(std::move(sound));
        } else {
            platform::Log::Warning("play: no sound: " + error);
            platform::AudioMixer::Current().SetNoOutputDevice(error);
        }
    }
    if (!engine.LoadSceneNow(args.scene)) {
        return ReportError(context.err,
                           "play: scene " + std::to_string(args.scene) + " could not be loaded", 1);
    }

    long frames = 0;
    LostSavesNotice lostSaves;
    if (args.screenshot) {
        const int rate = engine.Time().TargetFrameRate();
        const double dt = 1.0 / (rate > 0 ? rate : 60);
        for (; frames < *args.frames; ++frames) {
            window->PollEvents();
            engine.Step(dt);
            lostSaves.Check(engine, *window, context.err);
            if (frames + 1 < *args.frames) {
                window->SwapBuffers();
            }
        }
        const platform::ScreenSize size = window->FramebufferSize();
        const platform::render::FrameCapture capture =
            platform::render::CaptureFramebuffer(size.width, size.height);
        if (error = platform::render::WritePng(capture, *args.screenshot); !error.empty()) {
            return ReportError(context.err, "play: " + error, 1);
        }
    } else {
        platform::SteadyPacingClock clock;
        platform::FramePacer pacer(clock);
        bool shown = false;
        while (!window->ShouldClose() && (!args.frames || frames < *args.frames)) {
            const double dt = pacer.NextFrame(engine.Time().TargetFrameRate());
            window->PollEvents();
            engine.Step(dt);
            lostSaves.Check(engine, *window, context.err);
            ++frames;
            // A scene that never draws still gets its window after a second.
            if (!shown && (DrewSomething(renderer.Stats()) || frames >= kLongestHiddenFrames)) {
                window->Show();
                shown = true;
            }
            if (shown) {
                window->SwapBuffers();
            }
        }
    }
    const platform::Scene& scene = engine.CurrentScene();
    context.out << "tuft play: " << frames << " frames, " << engine.Time().GameTime()
                << " s of game time; scene " << scene.BuildIndex() << " '" << scene.Name() << "'";
    if (args.screenshot) {
        context.out << "; wrote " << *args.screenshot;
    }
    context.out << '\n';
    if (const std::optional<std::string> game = GameSummaryLine(engine)) {
        context.out << *game << '\n';
    }
    if (args.dump) {
        if (error = WriteStateDump(engine, *args.dump, "play"); !error.empty()) {
            return ReportError(context.err, error, 1);
        }
    }
    return kExitOk;
#endif
}

} // namespace tuft::cli
