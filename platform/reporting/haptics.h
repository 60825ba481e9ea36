// The haptics library, as a recorder: play one haptic kind, and the library's own on/off switch.
// Both calls are recorded under "haptics" whatever the switch says (a play while switched off is
// still a call the game made; tests read the switch with IsEnabled). Only plays while switched on
// reach the output, the device's vibration (in the browser, the page's), if one is attached; kind
// none plays nothing. The switch starts on.
// Relies on recorder.h.
#pragma once

#include "platform/reporting/recorder.h"

#include <functional>

namespace platform {

// The library's kinds, passed through unchanged as their numbers.
enum class HapticKind {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

class Haptics {
public:
    using Output = std::function<void(HapticKind)>;

    explicit Haptics(Recorder& recorder) : m_recorder(recorder) {}

    // A kind outside 0..9 is refused with one error line and not recorded.
    void Play(HapticKind kind);
    void SetEnabled(bool on);
    bool IsEnabled() const { return m_enabled; }

    void SetOutput(Output output) { m_output = std::move(output); }

private:
    Recorder& m_recorder;
    bool m_enabled = true;
    Output m_output;
};

} // namespace platform
