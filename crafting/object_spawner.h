// ObjectSpawner: declared so that the game manager can hold an authored reference to it; the pieces
// dragged onto the creature and the final check of the choice arrive with the decoration subsystem.
#pragma once

#include "platform/scene/node_script.h"

namespace crafting {

class ObjectSpawner : public platform::NodeScript {
    TUFT_SCRIPT(ObjectSpawner)
};

} // namespace crafting
