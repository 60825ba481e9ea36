// CursorMove: an on-screen cursor image on an overlay canvas that follows the pointer, tilts while
// the pointer is held and changes tint while the space key is held. Relies on the engine's input
// snapshot and the UI image on the same node.
#pragma once

#include "platform/math/rgba.h"
#include "platform/scene/node_script.h"

#include <vector>

namespace crafting {

class CursorMove : public platform::NodeScript {
    TUFT_SCRIPT(CursorMove)
public:
    static constexpr float kHeldTilt = 40.0f; // degrees about z while the pointer is held

    // Screen-pixel offsets of the cursor from the pointer (x to the right, y downward).
    float x = 0.0f;
    float y = 0.0f;
    // Two tints: [0] normal, [1] while the space key is held.
    std::vector<platform::Rgba> c;

    void OnFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace crafting
