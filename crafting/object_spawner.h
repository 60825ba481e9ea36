// ObjectSpawner: declared in its role so that the game manager can hold an authored reference to
// it; the pieces dragged onto the creature and the final check of the choice arrive with the
// decoration subsystem.
#pragma once

#include "gameflow/level_roles.h"

namespace crafting {

class ObjectSpawner : public gameflow::DecorationSpawner {
    TUFT_SCRIPT(ObjectSpawner)
};

} // namespace crafting
