// HintPath: where a gesture hint's hand goes, found at run time from what the gesture is about -
// an item of a row, the letter on the pad, the wool, a piece and its place on the creature - so
// that the hint points at the thing itself wherever the layout, the camera or the level put it.
// A GestureHint with a path asks it every frame it shows.
//
// The points are screen pixels (origin bottom left, y up), as the input and the UI's screen
// rectangles have them. A path with nothing to point at now (its target is off screen, or the
// gesture it shows is no longer wanted, such as picking a colour that is already the right one)
// says so, and the hint hides its hand meanwhile.
// Relies on NodeScript and the main camera; the concrete paths live beside what they point at.
#pragma once

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/scene/node_script.h"

#include <optional>

namespace gameflow {

class HintPath : public platform::NodeScript {
    TUFT_SCRIPT(HintPath)
public:
    struct Ends {
        platform::Vec2 from;
        platform::Vec2 to;
    };

    // The gesture's start and end on screen now; nullopt while there is nothing to point at.
    virtual std::optional<Ends> ScreenEnds() = 0;

    // A world point as the main camera shows it; nullopt without a main camera or behind it.
    static std::optional<platform::Vec2> ScreenOfWorld(const platform::Vec3& world);
};

} // namespace gameflow
