// The page's view of the game's audio contexts; see page_audio.h.
#include "platform/web/page_audio.h"

#include <emscripten/emscripten.h>

// clang-format off
// `AL` is emscripten's OpenAL, linked in with the OpenAL device.
EM_JS(void, tuft_install_page_audio, (), {
    Module.tuftAudioContexts = () => Object.values(AL.contexts || {})
        .filter((context) => context && context.audioCtx)
        .map((context) => context.audioCtx);
});
// clang-format on

namespace platform {

void InstallPageAudio() {
    tuft_install_page_audio();
}

} // namespace platform
