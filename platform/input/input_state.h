// The input snapshot every script of a frame reads: the primary pointer, the keys, the named axes
// and buttons, and the screen.
//
// The frame model (input_system.h) changes it once per frame, before any script runs: BeginFrame()
// forgets what was true for the previous frame only, then Apply() plays the frame's events in
// order. So a press and a release within one frame are both seen that frame, and a long frame
// with several events reflects all of them; scripts in between (several physics steps included)
// all see the same state. "This frame" flags say whether the thing happened during the events of
// the current frame; "held" is the state after the last of them. Beside the flags, the frame's
// pointer events stay in the order they came (PointerEventsThisFrame), for whoever must tell a
// press and a drag in one frame from a drag that started earlier. Relies on input_event.h,
// controls.h and the log (one warning per unknown axis or button name).
#pragma once

#include "platform/input/controls.h"
#include "platform/input/input_event.h"
#include "platform/input/keys.h"
#include "platform/input/screen.h"

#include <bitset>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A point in screen pixels, bottom-left origin, y up.
struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const ScreenPoint&) const = default;
};

// One pointer event of a frame as the snapshot took it: a down while already held is a move, an
// up while not held is a move when it carried a position and is left out otherwise, and every
// event has the position the pointer had once it applied.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    ScreenPoint position;

    bool operator==(const PointerEvent&) const = default;
};

class InputState {
public:
    // Frame model side ---------------------------------------------------------------------------

    // Clears the "this frame" flags; held keys, the held pointer, its position and the screen stay.
    void BeginFrame();

    // Applies one event. Events that would not change anything are taken as they come rather than
    // refused: a down of something already held keeps it held without a second press, an up of
    // something not held does nothing, and a screen of zero or negative size (a minimised window)
    // keeps the last one. A safe area is clipped to the screen.
    void Apply(const InputEvent& event);

    // Primary pointer ----------------------------------------------------------------------------

    bool PointerPressedThisFrame() const { return m_pointerPressed; }
    bool PointerReleasedThisFrame() const { return m_pointerReleased; }
    bool PointerHeld() const { return m_pointerHeld; }
    // Where the pointer last was; (0, 0) before any pointer event.
    ScreenPoint PointerPosition() const { return m_pointerPosition; }
    // Whether any pointer event (down, move or up) arrived this frame.
    bool PointerEventThisFrame() const { return m_pointerEvent; }
    // This frame's pointer events in the order they happened; empty when none came. A press and
    // its release in one frame are both here, each where it happened.
    std::span<const PointerEvent> PointerEventsThisFrame() const { return m_pointerEvents; }

    // Keys ---------------------------------------------------------------------------------------

    bool KeyDownThisFrame(Key key) const { return m_keysDown.test(Index(key)); }
    bool KeyUpThisFrame(Key key) const { return m_keysUp.test(Index(key)); }
    bool KeyHeld(Key key) const { return m_keysHeld.test(Index(key)); }

    // Named axes and buttons ---------------------------------------------------------------------

    // -1, 0 or 1 from the held keys of the axis; both or neither held give 0. With neither key
    // held, the on-screen stick's value for the axis instead (see SetStickAxis), so a finger
    // on the stick and the arrow keys drive the same axis and the keys win while held.
    float AxisValue(Axis axis) const;
    bool ButtonHeld(Button button) const { return KeyHeld(KeyOf(button)); }
    bool ButtonDownThisFrame(Button button) const { return KeyDownThisFrame(KeyOf(button)); }
    bool ButtonUpThisFrame(Button button) const { return KeyUpThisFrame(KeyOf(button)); }

    // The same by name. An unknown name reads 0 / false and logs one warning the first time that
    // name is asked for, so a misspelt name in a per-frame script does not flood the log.
    float AxisValue(std::string_view axisName) const;
    bool ButtonHeld(std::string_view buttonName) const;
    bool ButtonDownThisFrame(std::string_view buttonName) const;
    bool ButtonUpThisFrame(std::string_view buttonName) const;

    // The deflection an on-screen stick reports for an axis, in [-1, 1] (clamped; NaN counts as
    // 0). It is not an event: it holds until the stick sets it again, and BeginFrame keeps it.
    // The stick sets it while dragged and puts it back to 0 when let go or disabled.
    void SetStickAxis(Axis axis, float value);
    float StickAxis(Axis axis) const { return m_stick[static_cast<std::size_t>(axis)]; }

    // Screen -------------------------------------------------------------------------------------

    const ScreenInfo& Screen() const { return m_screen; }

private:
    using KeySet = std::bitset<kKeyCount>;

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    std::optional<Button> FindButton(std::string_view name) const;
    void ApplyScreen(const ScreenInfo& screen);

    KeySet m_keysHeld;
    KeySet m_keysDown;
    KeySet m_keysUp;
    ScreenPoint m_pointerPosition;
    bool m_pointerHeld = false;
    bool m_pointerPressed = false;
    bool m_pointerReleased = false;
    bool m_pointerEvent = false;
    // Cleared, not freed, every frame: a frame allocates nothing once the busiest has been seen.
    std::vector<PointerEvent> m_pointerEvents;
    ScreenInfo m_screen = ScreenInfo::Whole(ScreenSize{});
    float m_stick[kAxisCount] = {};
    // Names already warned about. Asking is logically a read, hence mutable; these only grow by
    // the few misspellings a game contains.
    mutable std::set<std::string, std::less<>> m_warnedAxes;
    mutable std::set<std::string, std::less<>> m_warnedButtons;
};

} // namespace platform
