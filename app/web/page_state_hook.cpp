// Handing each frame's state to the page; see page_state_hook.h.
#include "app/web/page_state_hook.h"

#include <algorithm>
#include <emscripten/emscripten.h>
#include <initializer_list>
#include <limits>
#include <string>

// clang-format off
// NaN stands for "none" in the numbers; a null pointer for no state.
EM_JS(void, tuft_publish_frame, (double frame, double frameTimeMs, int storedLevel, double step,
                                 const char* state, double progress, double padX, double padY,
                                 double padWidth, double padHeight, double menuStep,
                                 int menuCompleted, double trimX, double trimY, double trimWidth,
                                 double trimHeight, const double* targets, int pieceCount,
                                 int winning, int hapticsOn), {
    if (typeof Module.tuftOnFrame !== "function") {
        // With no handler installed the frame is dropped here, before any of the game's memory is
        // read.
        return;
    }
    const none = (value) => (Number.isNaN(value) ? null : value);
    Module.tuftOnFrame({
        frame: frame,
        frameTimeMs: frameTimeMs,
        storedLevel: storedLevel,
        step: none(step),
        gameState: state ? UTF8ToString(state) : null,
        progress: none(progress),
        pad: Number.isNaN(padX) ? null
                                : {x: padX, y: padY, width: padWidth, height: padHeight},
        menuStep: none(menuStep),
        menuCompleted: menuCompleted !== 0,
        hapticsOn: hapticsOn < 0 ? null : hapticsOn !== 0,
        trimArea: Number.isNaN(trimX) ? null
                                      : {x: trimX, y: trimY, width: trimWidth, height: trimHeight},
        targets: (() => {
            // Pairs of x, y: seven single points (NaN for none), then the pieces.
            const at = (i) => {
                const x = HEAPF64[(targets >> 3) + 2 * i];
                const y = HEAPF64[(targets >> 3) + 2 * i + 1];
                return Number.isNaN(x) ? null : {x: x, y: y};
            };
            const pieces = [];
            for (let i = 0; i < pieceCount; ++i) {
                // The pieces follow the seven fixed points, so piece 0 is pair 7, the doubles at
                // offsets 14 and 15. Another fixed point in PublishFrame would have to move this 7
                // too.
                pieces.push(at(7 + i));
            }
            return {colour: at(0), eye: at(1), mouth: at(2), validate: at(3), creature: at(4),
                    next: at(5), haptics: at(6), pieces: pieces, winning: winning !== 0};
        })(),
    });
});

// Copies both series out of the game's memory into arrays of the page's own, so the caller's
// vectors need to live only until the call returns. Both must hold at least `count` values.
EM_JS(void, tuft_publish_timed_run, (const double* times, const double* draws, int count,
                                     int width, int height), {
    if (typeof Module.tuftOnTimedRun !== "function") {
        return;
    }
    const frameTimesMs = [];
    const drawTimesMs = [];
    for (let i = 0; i < count; ++i) {
        // A pointer is a byte address and HEAPF64 counts in doubles of 8 bytes, hence the shift by
        // 3: address 4096 is index 512.
        frameTimesMs.push(HEAPF64[(times >> 3) + i]);
        drawTimesMs.push(HEAPF64[(draws >> 3) + i]);
    }
    Module.tuftOnTimedRun({frameTimesMs: frameTimesMs, drawTimesMs: drawTimesMs,
                           screen: {width: width, height: height}});
});

EM_JS(void, tuft_publish_start_failure, (const char* message), {
    const text = UTF8ToString(message);
    if (typeof Module.tuftOnFailure === "function") {
        // Without a handler the text goes nowhere from here; main prints it to stderr as well.
        Module.tuftOnFailure(text);
    }
});
// clang-format on

namespace tuft::web {

// Flattens the view into plain numbers and pointers, which is all the call into the page can
// carry. The page builds its own objects from them before the call returns, so `scratch` can be
// refilled on the next frame.
void PublishFrame(long frame, double frameTimeMs, const GameView& view,
                  std::vector<double>& scratch) {
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    const autoplay::LevelTargets& targets = view.targets;
    // Clearing keeps the capacity, so later frames allocate only when there are more pieces than
    // before.
    scratch.clear();
    // The order is a contract with the page's at(0) to at(6): a point moved here would arrive
    // under another's name.
    for (const std::optional<platform::Vec2>& point :
         {targets.colour, targets.eye, targets.mouth, targets.validate, targets.creature,
          targets.next, view.hapticsToggle}) {
        // A missing point still takes its two slots, which keeps the later ones in place; the page
        // tests only x for NaN.
        scratch.push_back(point ? static_cast<double>(point->x) : kNone);
        scratch.push_back(point ? static_cast<double>(point->y) : kNone);
    }
    for (const platform::Vec2 piece : targets.pieces) {
        scratch.push_back(static_cast<double>(piece.x));
        scratch.push_back(static_cast<double>(piece.y));
    }
    // The state's name NUL-terminated for the page, without allocating in every frame (state
    // names are short words).
    char state[32] = {};
    if (view.state) {
        // copy() writes no terminator. At most 31 characters go into the zeroed array, so the last
        // byte stays 0 and a longer name is cut.
        view.state->copy(state, sizeof state - 1);
    }
    // An absent box becomes a default one just so that its fields can be read; the NaN passed for
    // x below is what tells the page there is none.
    const platform::Rect pad = view.padOnScreen.value_or(platform::Rect{});
    const platform::Rect trim = targets.trimArea.value_or(platform::Rect{});
    // `scratch` is complete by now, so its data pointer stays valid through the call. Haptics have
    // three states in one int: 1 on, 0 off, -1 when no button is loaded.
    tuft_publish_frame(
        static_cast<double>(frame), frameTimeMs, view.storedLevel,
        view.step ? static_cast<double>(*view.step) : kNone, view.state ? state : nullptr,
        view.feltProgress ? static_cast<double>(*view.feltProgress) : kNone,
        view.padOnScreen ? static_cast<double>(pad.x) : kNone, static_cast<double>(pad.y),
        static_cast<double>(pad.width), static_cast<double>(pad.height),
        view.menuStep ? static_cast<double>(*view.menuStep) : kNone, view.menuCompleted ? 1 : 0,
        targets.trimArea ? static_cast<double>(targets.trimArea->x) : kNone,
        static_cast<double>(trim.y), static_cast<double>(trim.width),
        static_cast<double>(trim.height), scratch.data(), static_cast<int>(targets.pieces.size()),
        targets.winning ? 1 : 0, view.hapticsOn ? (*view.hapticsOn ? 1 : 0) : -1);
}

void PublishTimedRun(const std::vector<double>& frameTimesMs,
                     const std::vector<double>& drawTimesMs, int screenWidth, int screenHeight) {
    // The page reads both series with one count, so the shorter sets it: 600 frame times with 599
    // draw times publish 599 pairs.
    const std::size_t count = std::min(frameTimesMs.size(), drawTimesMs.size());
    tuft_publish_timed_run(frameTimesMs.data(), drawTimesMs.data(), static_cast<int>(count),
                           screenWidth, screenHeight);
}

void PublishStartFailure(std::string_view message) {
    // A string_view need not end in NUL, which UTF8ToString relies on to find the end; the copy
    // supplies it.
    const std::string text(message);
    tuft_publish_start_failure(text.c_str());
}

} // namespace tuft::web
