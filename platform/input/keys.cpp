// Key names: one table, read both ways.
#include "platform/input/keys.h"

#include <array>

namespace platform {
namespace {

// Indexed by the enum's value, so the order here is the enum's order.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A", "B", "C", "D",     "E",    "F",     "G",  "H",    "I",      "J",      "K",
    "L", "M", "N", "O",     "P",    "Q",     "R",  "S",    "T",      "U",      "V",
    "W", "X", "Y", "Z",     "0",    "1",     "2",  "3",    "4",      "5",      "6",
    "7", "8", "9", "Space", "Left", "Right", "Up", "Down", "Escape", "Return", "Tab",
};

} // namespace

std::string_view KeyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<Key> KeyFromName(std::string_view name) {
    // Forty-odd short names: a linear scan is cheaper than any index, and names are only looked up
    // when a timeline is read.
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<Key>(i);
        }
    }
    return std::nullopt;
}

} // namespace platform
