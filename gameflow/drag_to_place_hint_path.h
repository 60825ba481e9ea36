// DragToPlaceHintPath: the decorating hint's drag, from a piece's disc in its row to the piece's
// place on the creature: the first piece whose disc is still on screen (a dropped piece's disc
// leaves the row), from the centre of its disc to where the camera shows its place now. Nothing
// once every piece is dropped. m_Pieces[i] goes to m_Places[i].
// Relies on the UI's screen rectangles and HintPath.
#pragma once

#include "gameflow/hint_path.h"
#include "platform/scene/scene_node.h"
#include "platform/ui/rect_transform.h"

#include <vector>

namespace gameflow {

class DragToPlaceHintPath : public HintPath {
    TUFT_SCRIPT(DragToPlaceHintPath)
public:
    // --- authored ----------------------------------------------------------------------------
    std::vector<platform::Handle<platform::RectTransform>> m_Pieces;
    std::vector<platform::Handle<platform::SceneNode>> m_Places;

    std::optional<Ends> ScreenEnds() override;
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace gameflow
