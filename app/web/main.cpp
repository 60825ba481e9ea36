// The browser game's entry point: starts the game in the page and hands its frames to the page's
// animation frames; a game that cannot start says why on the page and in the console.
#include "app/web/page_state_hook.h"
#include "app/web/web_game.h"

#include <cstdio>
#include <emscripten/emscripten.h>
#include <string_view>

namespace {

void RunFrame(void* game) {
    static_cast<tuft::web::WebGame*>(game)->Frame();
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    // The page passes "--scene N" for ?scene=N; without it the game starts from the boot scene.
    // "--timed-run" (?timed-run) plays the timed frame run instead of taking the page's input.
    std::string_view scene;
    bool timedRun = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--scene" && i + 1 < argc) {
            scene = argv[i + 1];
        } else if (std::string_view(argv[i]) == "--timed-run") {
            timedRun = true;
        }
    }
    std::unique_ptr<tuft::web::WebGame> game = tuft::web::WebGame::Start(scene, timedRun, error);
    if (!game) {
        std::fprintf(stderr, "tuft: %s\n", error.c_str());
        tuft::web::PublishStartFailure(error);
        return 1;
    }
    // The page owns the game from here on: the main loop never returns and nothing after it runs.
    emscripten_set_main_loop_arg(&RunFrame, game.release(), 0, EM_TRUE);
    return 0;
}
