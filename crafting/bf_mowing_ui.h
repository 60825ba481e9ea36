// BF_MowingUI: declared in its role so that the game manager can hold an authored reference to it;
// the mown share shown as a percentage and fed to the progress bar arrives with the mowing
// subsystem.
#pragma once

#include "gameflow/level_roles.h"

namespace crafting {

class BF_MowingUI : public gameflow::MowingDisplay {
    TUFT_SCRIPT(BF_MowingUI)
};

} // namespace crafting
