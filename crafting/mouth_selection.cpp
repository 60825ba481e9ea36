/*
 * Keeps one model of a list visible, following the selection in a scroller row: enabling resets to
 * the first and subscribes ChangeObject, which then switches models until the script is destroyed.
 */
#include "crafting/mouth_selection.h"

#include "platform/log/log.h"
#include "platform/serialization/field_visitor.h"
#include "ui/horizontal_scroller.h"

#include <string>

namespace crafting {

void MouthSelection::ChangeObject(int i_Index) {
    platform::Log::Error("Change Item " + std::to_string(i_Index));
    index = i_Index;
    ShowOnly(m_Mouths, i_Index, "m_Mouths");
}

void MouthSelection::OnEnabled() {
    index = 0;
    ShowOnly(m_Mouths, 0, "m_Mouths");
    ui::HorizontalScroller& row = *m_Scroller;
    row.OnItemIsSelected.Add<&MouthSelection::ChangeObject>(this);
    // Remembered so that OnDestroyed leaves the row that was joined, whatever m_Scroller refers to
    // by then.
    m_ListenedRow = &row;
}

void MouthSelection::OnDestroyed() {
    if (!m_ListenedRow) {
        return;
    }
    // The script may have been enabled several times, adding the handler each time, so removal
    // repeats until none is left.
    while (m_ListenedRow->OnItemIsSelected.Remove<&MouthSelection::ChangeObject>(this)) {
    }
}

void MouthSelection::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    using platform::FieldStore;
    Field(visitor, "m_Scroller", m_Scroller);
    Field(visitor, "m_Mouths", m_Mouths);
    Field(visitor, "index", index, FieldStore::Transient);
}

} // namespace crafting
