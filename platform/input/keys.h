// The keyboard keys the game can read, and their names as written in input timelines.
//
// Names are exact and case-sensitive ("X", "Space", "Left", "0"), so that a timeline has one
// spelling per key and a written timeline reads back unchanged. Relies on nothing but the standard
// library.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Left,
    Right,
    Up,
    Down,
    Escape,
    Return,
    Tab,
};

// How many keys there are; `static_cast<std::size_t>(key)` is always below it.
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Tab) + 1;

// The key's name: "A".."Z", "0".."9", "Space", "Left", "Right", "Up", "Down", "Escape", "Return",
// "Tab".
std::string_view KeyName(Key key);

// The key with exactly this name, or none when no key has it.
std::optional<Key> KeyFromName(std::string_view name);

} // namespace platform
