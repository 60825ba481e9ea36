// Sound in a page: the game's OpenAL output is emscripten's OpenAL on the page's Web Audio, whose
// audio context a browser keeps suspended until the player first touches, clicks or presses a
// key. InstallPageAudio hands the page (web/page.js) a way to reach those contexts,
// Module.tuftAudioContexts(), with which the page resumes them on the first touch or click and
// reports their state. Browser build only; call it after the OpenAL device is open.
#pragma once

namespace platform {

void InstallPageAudio();

} // namespace platform
