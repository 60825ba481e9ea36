// BF_MowingTool: declared in its role so that the game manager can hold an authored reference to
// it; the tool that mows the markers under it and plays its clipping effects arrives with the
// mowing subsystem.
#pragma once

#include "gameflow/level_roles.h"

namespace crafting {

class BF_MowingTool : public gameflow::MowingToolRole {
    TUFT_SCRIPT(BF_MowingTool)
};

} // namespace crafting
