// BF_MowingUI: declared so that the game manager can hold an authored reference to it; the mown
// share shown as a percentage and fed to the progress bar arrives with the mowing subsystem.
#pragma once

#include "platform/scene/node_script.h"

namespace crafting {

class BF_MowingUI : public platform::NodeScript {
    TUFT_SCRIPT(BF_MowingUI)
};

} // namespace crafting
