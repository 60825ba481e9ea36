// ScreenDelay: seconds of real time before the screens of a game state open, one entry per
// GameStates, authored as the two parallel lists of a keyed table
// (foundation/serialized_dictionary.h). A state without an entry opens at once.
#pragma once

#include "foundation/serialized_dictionary.h"
#include "gameflow/game_states.h"

namespace gameflow {

class ScreenDelay : public foundation::SerializedDictionary<GameStates, float> {
public:
    ScreenDelay() = default;
};

} // namespace gameflow
