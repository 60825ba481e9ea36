// `NodeScriptExtensions`: calling back after a delay on a script's own scheduler.
//
// Unlike the motions, these routines belong to the calling script: they end without calling back
// when that script's node is deactivated or destroyed first. Relies on the engine's NodeScript and
// TimedRoutine.
#pragma once

#include "platform/routines/timed_routine.h"
#include "platform/scene/node_script.h"

#include <functional>

struct NodeScriptExtensions {
    NodeScriptExtensions() = delete;

    // Calls `theDelegate` once, `time` seconds of game time from now, never in this frame.
    static void Invoke(platform::NodeScript& me, std::function<void()> theDelegate,
                       float time = 0.0f);

    // The routine behind Invoke: waits `delay` seconds of game time (even 0 or less, so that the
    // call always lands in a later frame), then calls `theDelegate` once.
    static platform::TimedRoutine ExecuteAfterTime(std::function<void()> theDelegate, float delay);
};
