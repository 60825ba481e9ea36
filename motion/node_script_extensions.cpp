// The delayed call routine and its start on the caller's own scheduler.
#include "motion/node_script_extensions.h"

#include "platform/core/game_code_boundary.h"
#include "platform/routines/routine_scheduler.h"

#include <utility>

void NodeScriptExtensions::Invoke(platform::NodeScript& me, std::function<void()> theDelegate,
                                  float time) {
    me.StartRoutine(ExecuteAfterTime(std::move(theDelegate), time));
}

// Both parameters are taken by value so that the coroutine frame owns them across the wait; a
// reference could dangle once Invoke returns.
platform::TimedRoutine NodeScriptExtensions::ExecuteAfterTime(std::function<void()> theDelegate,
                                                              float delay) {
    co_await platform::WaitSeconds(delay);
    // An empty delegate still waits out the delay, then the routine ends without a call.
    if (theDelegate) {
        platform::GuardedCall("delayed callback", nullptr, theDelegate);
    }
}
