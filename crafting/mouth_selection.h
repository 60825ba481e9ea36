// MouthSelection: the mouth step's preview. It shows the first mouth model when enabled and then,
// at each selection of its row, logs the index at error level and shows that mouth alone.
// Relies on the item scroller's selection event and the engine log.
#pragma once

#include "crafting/node_list.h"
#include "platform/core/engine_object.h"
#include "platform/scene/node_script.h"
#include "ui/horizontal_scroller.h"

namespace crafting {

class MouthSelection : public platform::NodeScript {
    TUFT_SCRIPT(MouthSelection)
public:
    platform::Handle<ui::HorizontalScroller> m_Scroller;
    // One model per mouth, by item index.
    NodeList m_Mouths;
    // The mouth shown.
    int index = 0;

    // The row's selection handler: "Change Item <i>" at error level, then shows m_Mouths[i].
    void ChangeObject(int i_Index);

    // Shows the first mouth and listens to the row.
    void OnEnabled() override;
    // The handler stays while disabled; only a destroyed script leaves the row, which may live on.
    void OnDestroyed() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    platform::Handle<ui::HorizontalScroller> m_ListenedRow;
};

} // namespace crafting
