// ScreenBase: one state screen, a UI panel shown while the game manager is in ScreenState and
// hidden otherwise. The screen is its node: opening activates the node, closing deactivates it.
// The screen manager (screen_manager.h) does both; a screen script has no behaviour of its own.
#pragma once

#include "gameflow/game_states.h"
#include "platform/scene/node_script.h"

namespace gameflow {

class ScreenBase : public platform::NodeScript {
    TUFT_SCRIPT(ScreenBase)
public:
    GameStates ScreenState = GameStates::Idle;

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace gameflow
