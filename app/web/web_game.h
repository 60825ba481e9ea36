// `WebGame`: the game in a web page - the same session as every other way of running it (the
// runner's game set-up on the content packed at /content, its data folder in the page's memory,
// its prefs in the page's local storage), drawn by the same renderer into the page's WebGL 2
// canvas, fed by the page's touches, mouse and keys, with haptics on the page's vibration call and
// every SDK line in memory and on the console.
//
// The page's animation frames drive it: each Frame() steps the engine by the real time since the
// previous one (1/60 s for the first) and hands the page the frame's state and its own time
// (page_state_hook.h). In a timed run (app/frame_timing/timed_frame_run.h) the frames are the
// run's instead - 1/60 s each, the pointer circling over the pad, the page's touches ignored - and
// the run's frame times go to the page when it ends, to set beside the native runner's figures
// for the same frames.
//
// A phone's habits: the screen is kept on while a level is played (the game scene in its playing
// state) and let go on the win screen, outside the game and while the page is hidden; the saves
// are made durable each time the page hides; the next level's meshes are fetched only after the
// first frame. Browser build only.
#pragma once

#include "app/cli/game_session.h"
#include "app/frame_timing/circling_pointer.h"
#include "app/frame_timing/timed_frame_run.h"
#include "app/web/game_view.h"
#include "app/web/web_content_fetcher.h"
#include "platform/render/scene_renderer.h"
#include "platform/web/page_hide_notice.h"
#include "platform/web/page_input.h"
#include "platform/web/page_wake_lock.h"
#include "platform/web/webgl_context.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tuft::web {

// Where the page's build packs things (see app/web/CMakeLists.txt).
inline constexpr const char* kContentFolder = "/content";
// Where the site keeps the content files the page's download leaves out, relative to the page.
inline constexpr const char* kContentSite = "content";
inline constexpr const char* kDataFolder = "/data";
inline constexpr const char* kFallbackFontFile = "/fonts/DejaVuSans.ttf";
inline constexpr const char* kCanvas = "#canvas";

class WebGame {
public:
    // The game loaded up to scene `scene` of the build list (the boot scene when empty), playing
    // the timed frame run when `timedRun`; nullptr with `error` saying why it cannot run, a scene
    // that is not a build index among them.
    static std::unique_ptr<WebGame> Start(std::string_view scene, bool timedRun,
                                          std::string& error);

    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    void Frame();

private:
    explicit WebGame(cli::GameSession session) : m_session(std::move(session)) {}

    // Declared in the order they are built; they go in reverse, the engine last.
    cli::GameSession m_session;
    std::unique_ptr<platform::WebGlContext> m_gl;
    std::unique_ptr<platform::render::SceneRenderer> m_renderer;
    std::unique_ptr<platform::PageInput> m_input;
    std::shared_ptr<WebContentFetcher> m_fetcher;
    platform::PageWakeLock m_wakeLock;
    std::unique_ptr<platform::PageHideNotice> m_hideNotice;
    // A timed run's input (the page's screen, the run's pointer) and frames.
    std::unique_ptr<timing::CirclingPointer> m_runPointer;
    std::unique_ptr<timing::TimedFrameRun> m_run;
    bool m_runPublished = false;
    // Kept from frame to frame so that reading the game for the page does not allocate.
    GameView m_view;
    std::vector<double> m_targetScratch;
    double m_previousFrameStartMs = 0.0;
    long m_frames = 0;
};

} // namespace tuft::web
