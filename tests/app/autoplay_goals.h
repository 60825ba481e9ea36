// What the tests of whole levels expect of the bot's goals while trimming is not played by touch:
// the bot passes step 1 with the debug key, which is a missed goal, so every run that plays a level
// exits 1 and names that step, and everything else must still hold. Once the bot trims by touch,
// set kTrimByTouch and the same tests expect every goal reached.
#pragma once

#include <string>

namespace tuft::testing_support {

inline constexpr bool kTrimByTouch = false;

// The exit code of a `tuft autoplay` run whose levels were all completed.
inline constexpr int kAutoplayCompletedExit = kTrimByTouch ? 0 : 1;

// The runner's failure for such a run, whose first level is `firstLevel` ("level 0 (A)"); empty
// when every goal is reached.
inline std::string CompletedRunFailure(const std::string& firstLevel) {
    return kTrimByTouch ? std::string() : firstLevel + ": step 1 (Trim) passed with the debug key";
}

// The tail of a finished level's summary line.
inline std::string KeyedStepsTail() {
    return kTrimByTouch ? std::string(")") : std::string("; Trim passed with the debug key X)");
}

} // namespace tuft::testing_support
