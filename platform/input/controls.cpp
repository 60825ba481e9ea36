// The fixed bindings of the named axes and buttons.
#include "platform/input/controls.h"

namespace platform {

// Maps each axis and button to its keys and its name through switches, and finds a value by name
// by comparing with those same names, so each spelling is kept in one place.
AxisKeys KeysOf(Axis axis) {
    switch (axis) {
    case Axis::Horizontal:
        return {Key::Left, Key::Right};
    case Axis::Vertical:
        return {Key::Down, Key::Up};
    }
    // Reached only by a value outside the enumeration, since both axes return above.
    return {Key::Left, Key::Right};
}

Key KeyOf(Button button) {
    switch (button) {
    case Button::Jump:
        return Key::Space;
    }
    return Key::Space;
}

std::string_view AxisName(Axis axis) {
    switch (axis) {
    case Axis::Horizontal:
        return "Horizontal";
    case Axis::Vertical:
        return "Vertical";
    }
    return {};
}

std::string_view ButtonName(Button button) {
    switch (button) {
    case Button::Jump:
        return "Jump";
    }
    return {};
}

std::optional<Axis> AxisFromName(std::string_view name) {
    // A new axis has to join this list too, or its name would not be found.
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        if (AxisName(axis) == name) {
            return axis;
        }
    }
    return std::nullopt;
}

std::optional<Button> ButtonFromName(std::string_view name) {
    if (ButtonName(Button::Jump) == name) {
        return Button::Jump;
    }
    return std::nullopt;
}

} // namespace platform
