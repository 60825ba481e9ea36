// ScreenManager: shows the screens of the current game state and hides the others. On every
// state change the screens of other states close at once and each screen of the new state opens
// after that state's delay in real time, so screens still open while game time is paused. A
// pending open is never cancelled: a screen whose delay is still running when the state changes
// again opens anyway when its delay ends.
//
// Relies on the game manager's state and state-change event, and the routine scheduler for the
// real-time waits. The game manager must be registered before the screen manager is enabled.
#pragma once

#include "foundation/singleton.h"
#include "gameflow/game_states.h"
#include "gameflow/screen_base.h"
#include "gameflow/screen_delay.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/routines/timed_routine.h"

#include <vector>

namespace gameflow {

class ScreenManager : public foundation::Singleton<ScreenManager> {
    TUFT_SCRIPT(ScreenManager)
public:
    // Seconds of real time before the screens of a state open; absent: 0.
    ScreenDelay m_ScreenDelays;
    // Every managed screen, in the order they are processed.
    std::vector<platform::Handle<ScreenBase>> m_Screens;
    // The open routine started last; none once it has finished.
    platform::RoutineHandle m_OpenRoutine;

    // The first screen of m_Screens whose ScreenState is i_State; none when there is none. The
    // tools ask for Playing and use the result as the playing screen (GameScreenCustom).
    platform::Handle<ScreenBase> ScreenByState(GameStates i_State) const;
    // The game manager's state.
    GameStates GameState() const;

    // Opens the screens of the current state and closes the others, in array order.
    void UpdateScreenStates();
    // Starts the open routine with the current state's delay.
    void OpenScreen(ScreenBase& i_Screen);
    // Deactivates the screen's node at once.
    void CloseScreen(ScreenBase& i_Screen);
    // Waits i_Delay seconds of real time (at least until the next frame), then activates the
    // screen's node and clears m_OpenRoutine.
    platform::TimedRoutine OpenScreenRoutine(float i_Delay, platform::Handle<ScreenBase> i_Screen);

    // Listens to the state-change event and shows the current state's screens at once.
    void OnEnabled() override;
    // Stops listening.
    void OnDisabled() override;

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace gameflow
