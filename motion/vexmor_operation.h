// The contract every motion of the toolkit shares: an operation that hands out a routine body, and
// the base class carrying the easing function that turns elapsed time into progress.
//
// A routine body returned by Execute() owns a copy of the action it was made from, so the action
// object can go out of scope as soon as the routine is started, and every call yields an
// independent run. Relies on the engine's TimedRoutine.
#pragma once

#include "platform/routines/timed_routine.h"

#include <functional>

namespace VexmorLibrary::Core {

class IVexmorOperation {
public:
    virtual ~IVexmorOperation() = default;

    // A new, not yet started routine body running this operation.
    virtual platform::TimedRoutine Execute() const = 0;

protected:
    IVexmorOperation() = default;
    IVexmorOperation(const IVexmorOperation&) = default;
    IVexmorOperation& operator=(const IVexmorOperation&) = default;
};

class VexmorOperation {
public:
    // From the elapsed fraction of a motion (0 at its start, 1 at its end, above 1 on a last
    // step that overshoots) to the eased fraction. Empty means linear.
    using EaseMethod = std::function<float(float)>;

protected:
    VexmorOperation() = default;
    VexmorOperation(const VexmorOperation&) = default;
    VexmorOperation& operator=(const VexmorOperation&) = default;
    ~VexmorOperation() = default;

    EaseMethod easeMethod;
};

} // namespace VexmorLibrary::Core
