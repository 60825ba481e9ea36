// The first piece still to drop, and its place; see drag_to_place_hint_path.h.
#include "gameflow/drag_to_place_hint_path.h"

#include "platform/serialization/field_visitor.h"

#include <algorithm>

namespace gameflow {

std::optional<HintPath::Ends> DragToPlaceHintPath::ScreenEnds() {
    // With 5 pieces and 4 places only indices 0 to 3 are looked at, so neither list is read past
    // its end.
    const std::size_t pairs = std::min(m_Pieces.size(), m_Places.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        const platform::RectTransform* disc = m_Pieces[i].Get();
        const platform::SceneNode* place = m_Places[i].Get();
        if (disc == nullptr || place == nullptr || !disc->Node().ActiveInHierarchy()) {
            continue;
        }
        const std::optional<platform::Vec2> to = ScreenOfWorld(place->Position());
        // The search stops here instead of trying the next pair, so while this piece's place
        // cannot be projected the hint has no ends, rather than pointing at a later piece.
        if (!to) {
            return std::nullopt;
        }
        return Ends{disc->ScreenRect().Center(), *to};
    }
    return std::nullopt;
}

void DragToPlaceHintPath::VisitFields(platform::FieldVisitor& visitor) {
    HintPath::VisitFields(visitor);
    platform::Field(visitor, "m_Pieces", m_Pieces);
    platform::Field(visitor, "m_Places", m_Places);
}

} // namespace gameflow
