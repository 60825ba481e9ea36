// An exception escaping a routine body ends the routine; the engine logs it and goes on.
#include "platform/routines/timed_routine.h"

#include <exception>

namespace platform {

void TimedRoutine::promise_type::unhandled_exception() noexcept {
    ReportGameCodeError(std::current_exception(), "routine", owner);
    wait = RoutineWait::Finished;
}

} // namespace platform
