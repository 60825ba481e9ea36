// Named axes and buttons: the layer of input that scripts read by name instead of by key.
//
// "Horizontal" follows Right minus Left and "Vertical" Up minus Down, raw (-1, 0 or 1, no
// smoothing); with neither key of an axis held, an on-screen stick's deflection drives it
// (continuous in [-1, 1], equally unsmoothed: the value is where the finger is). The button
// "Jump" is Space. Names are exact and case-sensitive. Relies on keys.h.
#pragma once

#include "platform/input/keys.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

enum class Axis { Horizontal, Vertical };
inline constexpr std::size_t kAxisCount = 2;
enum class Button { Jump };

// The keys an axis reads: `negative` pulls it to -1, `positive` to +1.
struct AxisKeys {
    Key negative;
    Key positive;
};

AxisKeys KeysOf(Axis axis);
Key KeyOf(Button button);

std::string_view AxisName(Axis axis);
std::string_view ButtonName(Button button);
// The axis or button with exactly this name, or none.
std::optional<Axis> AxisFromName(std::string_view name);
std::optional<Button> ButtonFromName(std::string_view name);

} // namespace platform
