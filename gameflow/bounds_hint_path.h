// BoundsHintPath: a sweep over what a renderer draws, such as the trimming hint's pass over the
// wool: from one point of the renderer's world box to another, each given as shares of the box
// along x, y and z (0 the low side, 1 the high one), shown where the camera sees them now.
// Relies on the renderer's world bounds and HintPath.
#pragma once

#include "gameflow/hint_path.h"
#include "platform/media/renderer.h"

namespace gameflow {

class BoundsHintPath : public HintPath {
    TUFT_SCRIPT(BoundsHintPath)
public:
    // --- authored ----------------------------------------------------------------------------
    platform::Handle<platform::Renderer> m_Renderer;
    platform::Vec3 m_FromShare{0.2f, 1.0f, 0.5f};
    platform::Vec3 m_ToShare{0.8f, 1.0f, 0.5f};

    // Nothing while the renderer is gone or not drawn.
    std::optional<Ends> ScreenEnds() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace gameflow
