// UIManager: the placeholder manager of the game's UI, registered like the other managers so that
// content can place it. It has no fields and no behaviour: the state screens (ScreenManager) and
// the menu flow do the UI's work.
#pragma once

#include "foundation/mono_singleton.h"

namespace gameflow {

// Its hooks would do nothing, so none is overridden and the engine never visits it per frame.
class UIManager : public VexmorLibrary::Core::MonoSingleton<UIManager> {
    TUFT_SCRIPT(UIManager)
protected:
    void Init() override {}
};

} // namespace gameflow
