// Mapping the page's key codes; see dom_keys.h.
#include "platform/web/dom_keys.h"

namespace platform {

namespace {

// "KeyA" .. "KeyZ" and "Digit0" .. "Digit9": the prefix, then one character of the range.
std::optional<Key> FromRange(std::string_view code, std::string_view prefix, char first, char last,
                             Key firstKey) {
    // The exact length leaves one character after the prefix, so "Key" and "KeyAB" both fail and
    // back() has a character to read.
    if (code.size() != prefix.size() + 1 || code.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    const char c = code.back();
    if (c < first || c > last) {
        return std::nullopt;
    }
    // Relies on the Key values running consecutively from firstKey: "KeyC" gives Key::A plus 2.
    return static_cast<Key>(static_cast<int>(firstKey) + (c - first));
}

} // namespace

std::optional<Key> KeyFromDomCode(std::string_view code) {
    if (auto letter = FromRange(code, "Key", 'A', 'Z', Key::A)) {
        return letter;
    }
    if (auto digit = FromRange(code, "Digit", '0', '9', Key::Digit0)) {
        return digit;
    }
    struct Named {
        std::string_view code;
        Key key;
    };
    // Both Enter keys map to Key::Return, so callers cannot tell them apart.
    static constexpr Named kNamed[] = {
        {"Space", Key::Space},  {"ArrowLeft", Key::Left},     {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},   {"ArrowDown", Key::Down},     {"Escape", Key::Escape},
        {"Enter", Key::Return}, {"NumpadEnter", Key::Return}, {"Tab", Key::Tab},
    };
    // Codes must match exactly, case included; one that is not in the table falls through to the
    // empty result.
    for (const Named& named : kNamed) {
        if (named.code == code) {
            return named.key;
        }
    }
    return std::nullopt;
}

} // namespace platform
