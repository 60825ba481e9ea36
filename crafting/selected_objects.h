// SelectedObjects: among a set of preview models, one per choice of an item row, shows the one
// the row has selected, from the moment it is enabled (the row's current item) and at each
// selection after. Relies on the item scroller's selection event and current item.
#pragma once

#include "crafting/node_list.h"
#include "platform/core/engine_object.h"
#include "platform/scene/node_script.h"
#include "platform/serialization/type_desc.h"
#include "ui/horizontal_scroller.h"

#include <span>

namespace crafting {

// Which kind of piece a SelectedObjects previews; a label only, both behave alike.
enum class ObjectSelectionType : int {
    Eyes = 0,
    Mouth = 1,
};

inline std::span<const platform::EnumName> EnumNamesOf(ObjectSelectionType) {
    static constexpr platform::EnumName names[] = {{0, "Eyes"}, {1, "Mouth"}};
    return names;
}

class SelectedObjects : public platform::NodeScript {
    TUFT_SCRIPT(SelectedObjects)
public:
    // One model per choice, by item index.
    NodeList m_Models;
    ObjectSelectionType m_SelectionObjectType = ObjectSelectionType::Eyes;
    // The row whose selection is shown.
    platform::Handle<ui::HorizontalScroller> m_HorizontalScroller;

    // The row's selection handler: shows m_Models[i_Index] alone.
    void ChangeModel(int i_Index);

    // Listens to the row and shows its current item, if it has one.
    void OnEnabled() override;
    // Leaves the row.
    void OnDestroyed() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    // The row OnEnabled listened to, which is the one to leave even if the field changed since.
    platform::Handle<ui::HorizontalScroller> m_ListenedRow;
};

} // namespace crafting
