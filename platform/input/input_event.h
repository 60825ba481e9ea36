// One input event as a source hands it to the frame model: the primary pointer went down, moved or
// went up, a key went down or up, or the screen changed.
//
// Sources (timelines, the in-code scripted source, window and browser backends) all speak this one
// vocabulary, so the snapshot has one way to change. Only the primary pointer (mouse button 0 or
// the first touch) reaches here: a backend drops the others. Build events with the named
// constructors; fields that do not belong to the kind keep their defaults, which is what makes two
// equal events compare equal. Relies on keys.h and screen.h.
#pragma once

#include "platform/input/keys.h"
#include "platform/input/screen.h"

namespace platform {

enum class InputEventKind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Screen };

struct InputEvent {
    InputEventKind kind = InputEventKind::PointerMove;
    // Pointer position in screen pixels, bottom-left origin, y up. A PointerUp without a position
    // (hasPosition false) leaves the pointer where it was.
    float x = 0.0f;
    float y = 0.0f;
    bool hasPosition = false;
    Key key = Key::A;
    ScreenInfo screen;

    static InputEvent PointerDown(float x, float y) {
        return {InputEventKind::PointerDown, x, y, true, Key::A, {}};
    }
    static InputEvent PointerMove(float x, float y) {
        return {InputEventKind::PointerMove, x, y, true, Key::A, {}};
    }
    static InputEvent PointerUp() {
        return {InputEventKind::PointerUp, 0.0f, 0.0f, false, Key::A, {}};
    }
    // Moves the pointer to (x, y), then releases it there.
    static InputEvent PointerUp(float x, float y) {
        return {InputEventKind::PointerUp, x, y, true, Key::A, {}};
    }
    static InputEvent KeyDown(Key key) {
        return {InputEventKind::KeyDown, 0.0f, 0.0f, false, key, {}};
    }
    static InputEvent KeyUp(Key key) { return {InputEventKind::KeyUp, 0.0f, 0.0f, false, key, {}}; }
    static InputEvent Screen(const ScreenInfo& screen) {
        return {InputEventKind::Screen, 0.0f, 0.0f, false, Key::A, screen};
    }

    bool operator==(const InputEvent&) const = default;
};

} // namespace platform
