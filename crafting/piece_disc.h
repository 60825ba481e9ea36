// PieceDisc: a disc of the pieces row as the handle a piece is dragged from. Pressing on the disc
// picks its piece, the held pointer carries the piece over the creature, and letting go over the
// creature drops it. A press that begins on the UI belongs to the UI until its release, so the
// whole gesture arrives through the disc's own pointer handlers - the press and release from its
// button's down and up events, the moves from the UI event system's drag - and never through the
// world tools' reading of the pointer. Tapping the disc still picks the piece through the row, for
// a drag that starts on the creature. Put it on the node of the disc's ScrollItem; the decoration
// script does the picking, carrying and dropping. Relies on UIButton, the pointer events and
// ObjectSpawner.
#pragma once

#include "crafting/object_spawner.h"
#include "platform/core/engine_object.h"
#include "platform/scene/node_script.h"
#include "platform/ui/pointer_events.h"
#include "ui/scroll_item.h"

namespace crafting {

class PieceDisc : public platform::NodeScript, public platform::PointerDragHandler {
    TUFT_SCRIPT(PieceDisc)
public:
    // The decoration script whose piece this disc hands out.
    platform::Handle<ObjectSpawner> m_Spawner;

    // Listens to the press and release of the disc's button.
    void OnEnabled() override;
    // A disc hidden mid-press (its piece dropped) hears nothing more.
    void OnDisabled() override;
    // Carries the piece under the held pointer while the press is the disc's.
    void OnDrag(const platform::PointerEventData& data) override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void Pressed(ui::UIButton& button);
    void Released(ui::UIButton& button);

    platform::Handle<ui::ScrollItem> m_Item;
    bool m_Pressed = false;
};

} // namespace crafting
