// The boundary between the engine and game code.
//
// Every place where the engine calls into game code (a lifecycle hook, a routine step, a delayed
// call, an event handler, a tween callback) goes through `GuardedCall`. An exception thrown by the
// game code is caught there and logged as one error line naming the error, the script type and the
// node; then the engine carries on with its next call. Nothing else in the engine catches.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace platform {

// Something the engine calls game code on: it can say, for the log, what it is and where it sits
// ("GameManager on node 'Level/Manager'"). Scripts implement it.
class GameCodeTarget {
public:
    virtual std::string DescribeForLog() const = 0;

protected:
    GameCodeTarget() = default;
    GameCodeTarget(const GameCodeTarget&) = default;
    GameCodeTarget& operator=(const GameCodeTarget&) = default;
    ~GameCodeTarget() = default;
};

// Logs the one error line for an exception that escaped game code. `what` names the call ("Update",
// "routine", "event handler"); `target` says who was called and may be null.
void ReportGameCodeError(std::exception_ptr error, std::string_view what,
                         const GameCodeTarget* target);

// The same, for a target that only has a type name (a free function or a non-script handler).
void ReportGameCodeError(std::exception_ptr error, std::string_view what,
                         std::string_view targetDescription);

// Runs `call`; an exception is reported and swallowed. Returns whether the call completed.
template <class Call>
bool GuardedCall(std::string_view what, const GameCodeTarget* target, Call&& call) {
    try {
        call();
        return true;
    } catch (...) {
        ReportGameCodeError(std::current_exception(), what, target);
        return false;
    }
}

} // namespace platform
