// A piece dragged straight from its disc in the pieces row.
#include "crafting/piece_disc.h"

#include "platform/core/errors.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

#include <string>

namespace crafting {

void PieceDisc::OnEnabled() {
    auto* item = Node().GetScript<ui::ScrollItem>();
    if (item == nullptr) {
        throw platform::MissingReferenceError("PieceDisc on '" + Node().Path() +
                                              "' needs the disc's ScrollItem on its node");
    }
    // Both requirements are checked before any handler is added, so a throw leaves nothing
    // attached to the button.
    if (!m_Spawner) {
        throw platform::MissingReferenceError("PieceDisc on '" + Node().Path() +
                                              "' has no m_Spawner");
    }
    // Kept so that OnDisabled leaves the same item it joined, without looking it up again.
    m_Item.Reset(item);
    item->OnMouseDown.Add<&PieceDisc::Pressed>(this);
    item->OnMouseUp.Add<&PieceDisc::Released>(this);
}

void PieceDisc::OnDisabled() {
    // OnDrag and Released both test this flag, so a press cut short by disabling is not resumed at
    // the next enable.
    m_Pressed = false;
    if (m_Item) {
        m_Item->OnMouseDown.Remove<&PieceDisc::Pressed>(this);
        m_Item->OnMouseUp.Remove<&PieceDisc::Released>(this);
    }
    m_Item.Reset();
}

void PieceDisc::Pressed(ui::UIButton& /*button*/) {
    if (!m_Spawner || !m_Item) {
        return;
    }
    m_Pressed = true;
    // The index is read at press time, so it is the item's current one.
    m_Spawner->PickFromDisc(m_Item->itemIndex);
}

void PieceDisc::OnDrag(const platform::PointerEventData& data) {
    if (m_Pressed && m_Spawner) {
        m_Spawner->CarryFromDisc(data.position);
    }
}

void PieceDisc::Released(ui::UIButton& /*button*/) {
    if (!m_Pressed || !m_Spawner) {
        return;
    }
    // Cleared before the spawner is called, because a drop there deactivates the item's node, and
    // this script sits on that node.
    m_Pressed = false;
    // The release's own place: the UI event system delivers it from the frame's pointer.
    const platform::ScreenPoint at = GetEngine().InputNow().PointerPosition();
    m_Spawner->ReleaseFromDisc({at.x, at.y});
}

void PieceDisc::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    // m_Item and m_Pressed are left out, since OnEnabled and the button's events set them.
    platform::Field(visitor, "m_Spawner", m_Spawner);
}

} // namespace crafting
