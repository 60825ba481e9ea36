// BF_MowingTool: declared so that the game manager can hold an authored reference to it; the tool
// that mows the markers under it and plays its clipping effects arrives with the mowing subsystem.
#pragma once

#include "platform/scene/node_script.h"

namespace crafting {

class BF_MowingTool : public platform::NodeScript {
    TUFT_SCRIPT(BF_MowingTool)
};

} // namespace crafting
