/*
 * Keeps one preview model visible to match an item row: enabling subscribes to the row and applies
 * its current item, later selections arrive through the same handler, and destruction
 * unsubscribes.
 */
#include "crafting/selected_objects.h"

#include "platform/serialization/field_visitor.h"
#include "ui/horizontal_scroller.h"

namespace crafting {

void SelectedObjects::ChangeModel(int i_Index) {
    ShowOnly(m_Models, i_Index, "m_Models");
}

void SelectedObjects::OnEnabled() {
    ui::HorizontalScroller& row = *m_HorizontalScroller;
    row.OnItemIsSelected.Add<&SelectedObjects::ChangeModel>(this);
    m_ListenedRow = &row;
    // The event reports only later selections, so an item already selected has to be applied by
    // hand.
    if (row.m_currentItemSelected) {
        ChangeModel(row.m_currentItemSelected->itemIndex);
    }
}

void SelectedObjects::OnDestroyed() {
    // Covers a script destroyed without ever having been enabled.
    if (!m_ListenedRow) {
        return;
    }
    // Each enable added the handler once; every one of them goes.
    while (m_ListenedRow->OnItemIsSelected.Remove<&SelectedObjects::ChangeModel>(this)) {
    }
}

void SelectedObjects::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "m_Models", m_Models);
    Field(visitor, "m_SelectionObjectType", m_SelectionObjectType);
    Field(visitor, "m_HorizontalScroller", m_HorizontalScroller);
}

} // namespace crafting
