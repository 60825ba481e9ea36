// How events change the snapshot, and the name lookups of axes and buttons.
#include "platform/input/input_state.h"

#include "platform/log/log.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Logs the first time `name` is missing from `warned`.
void WarnOnce(std::set<std::string, std::less<>>& warned, std::string_view what,
              std::string_view name) {
    // The set's transparent comparator lets find take the string_view as it is, so repeated
    // lookups of a known misspelling build no string.
    if (warned.find(name) != warned.end()) {
        return;
    }
    warned.emplace(name);
    std::string text = "input: unknown ";
    text.append(what).append(" \"").append(name).append("\"");
    Log::Warning(text);
}

} // namespace

void InputState::BeginFrame() {
    m_keysDown.reset();
    m_keysUp.reset();
    m_pointerPressed = false;
    m_pointerReleased = false;
    m_pointerEvent = false;
    m_pointerEvents.clear();
}

void InputState::Apply(const InputEvent& event) {
    switch (event.kind) {
    case InputEventKind::PointerDown:
        m_pointerEvent = true;
        m_pointerPosition = {event.x, event.y};
        // The kind is read from m_pointerHeld before the block below sets it; in the other order a
        // fresh press would be recorded as a Move.
        m_pointerEvents.push_back(
            {m_pointerHeld ? PointerEvent::Kind::Move : PointerEvent::Kind::Down,
             m_pointerPosition});
        if (!m_pointerHeld) {
            m_pointerHeld = true;
            m_pointerPressed = true;
        }
        break;
    case InputEventKind::PointerMove:
        m_pointerEvent = true;
        m_pointerPosition = {event.x, event.y};
        m_pointerEvents.push_back({PointerEvent::Kind::Move, m_pointerPosition});
        break;
    case InputEventKind::PointerUp:
        m_pointerEvent = true;
        // The position is updated before the Up or Move is recorded, so that entry carries the
        // release point.
        if (event.hasPosition) {
            m_pointerPosition = {event.x, event.y};
        }
        // A release with no position while nothing is held adds no entry, so m_pointerEvent can be
        // true while m_pointerEvents is empty.
        if (m_pointerHeld) {
            m_pointerHeld = false;
            m_pointerReleased = true;
            m_pointerEvents.push_back({PointerEvent::Kind::Up, m_pointerPosition});
        } else if (event.hasPosition) {
            m_pointerEvents.push_back({PointerEvent::Kind::Move, m_pointerPosition});
        }
        break;
    case InputEventKind::KeyDown:
        // Repeated downs of a held key stop here and raise no second press. A down and an up in
        // one frame leave both edge bits set and the held bit clear.
        if (!m_keysHeld.test(Index(event.key))) {
            m_keysHeld.set(Index(event.key));
            m_keysDown.set(Index(event.key));
        }
        break;
    case InputEventKind::KeyUp:
        if (m_keysHeld.test(Index(event.key))) {
            m_keysHeld.reset(Index(event.key));
            m_keysUp.set(Index(event.key));
        }
        break;
    case InputEventKind::Screen:
        ApplyScreen(event.screen);
        break;
    }
}

void InputState::ApplyScreen(const ScreenInfo& screen) {
    const ScreenSize size = screen.size;
    // Leaving before either field is written keeps the stored size and safe area a matching pair.
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    // Wide arithmetic: a backend's rectangle may come from anywhere, and x + width must not wrap.
    const PixelRect& area = screen.safeArea;
    const long long left = std::clamp<long long>(area.x, 0, size.width);
    const long long bottom = std::clamp<long long>(area.y, 0, size.height);
    // Using left as the lower bound keeps the width from going negative. On a 100 wide screen, x =
    // -10 with width 50 gives left 0 and right 40, so width 40; x = 120 gives left and right 100,
    // so width 0.
    const long long right =
        std::clamp<long long>(static_cast<long long>(area.x) + area.width, left, size.width);
    const long long top =
        std::clamp<long long>(static_cast<long long>(area.y) + area.height, bottom, size.height);
    // Both edges now lie between 0 and the screen's int size, so the narrowing casts lose nothing.
    m_screen.size = size;
    m_screen.safeArea = {static_cast<int>(left), static_cast<int>(bottom),
                         static_cast<int>(right - left), static_cast<int>(top - bottom)};
}

float InputState::AxisValue(Axis axis) const {
    const AxisKeys keys = KeysOf(axis);
    const bool positive = KeyHeld(keys.positive);
    const bool negative = KeyHeld(keys.negative);
    if (!positive && !negative) {
        return StickAxis(axis);
    }
    // Both keys held give 1 - 1 = 0, and a deflected stick is still ignored.
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

void InputState::SetStickAxis(Axis axis, float value) {
    // NaN is tested first because std::clamp would hand it back unchanged: its comparisons with
    // NaN are all false.
    m_stick[static_cast<std::size_t>(axis)] =
        std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

float InputState::AxisValue(std::string_view axisName) const {
    if (const std::optional<Axis> axis = AxisFromName(axisName)) {
        return AxisValue(*axis);
    }
    WarnOnce(m_warnedAxes, "axis", axisName);
    return 0.0f;
}

// The three by-name button queries share this lookup and its warned set, so one misspelling used
// in all of them logs once. Axis names have their own set.
std::optional<Button> InputState::FindButton(std::string_view name) const {
    const std::optional<Button> button = ButtonFromName(name);
    if (!button) {
        WarnOnce(m_warnedButtons, "button", name);
    }
    return button;
}

bool InputState::ButtonHeld(std::string_view buttonName) const {
    const std::optional<Button> button = FindButton(buttonName);
    // The optional is tested first, so an unknown name yields false without being dereferenced.
    return button && ButtonHeld(*button);
}

bool InputState::ButtonDownThisFrame(std::string_view buttonName) const {
    const std::optional<Button> button = FindButton(buttonName);
    return button && ButtonDownThisFrame(*button);
}

bool InputState::ButtonUpThisFrame(std::string_view buttonName) const {
    const std::optional<Button> button = FindButton(buttonName);
    return button && ButtonUpThisFrame(*button);
}

} // namespace platform
