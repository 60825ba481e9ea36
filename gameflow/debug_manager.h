// DebugManager: the placeholder manager for debug tools, registered like the other managers so
// that content can place it. It has no fields and no behaviour; the debug keys live with the
// scripts they drive (X with the step manager).
#pragma once

#include "foundation/mono_singleton.h"

namespace gameflow {

// Its frame hooks would do nothing, so none is overridden and the engine never visits it per
// frame.
class DebugManager : public VexmorLibrary::Core::MonoSingleton<DebugManager> {
    TUFT_SCRIPT(DebugManager)
};

} // namespace gameflow
