// Recording haptics calls and passing plays on to the device while switched on.
#include "platform/reporting/haptics.h"

#include "platform/log/log.h"

#include <string>

namespace platform {

namespace {
// Records plays and switch changes, and forwards a play to the output callback only while enabled.
constexpr std::string_view kSdk = "haptics";
} // namespace

void Haptics::Play(HapticKind kind) {
    const int number = static_cast<int>(kind);
    // Relies on None being the highest kind; one added after it would be refused here.
    if (number < 0 || number > static_cast<int>(HapticKind::None)) {
        Log::Error("haptics: play refused an unknown kind " + std::to_string(number) +
                   " (kinds are 0 to 9)");
        return;
    }
    SdkArgs args = SdkArgs::object();
    args["kind"] = number;
    m_recorder.Record(kSdk, "play", std::move(args));
    // Checked after recording, so plays made while switched off, of kind None or without an output
    // still appear in the record.
    if (m_enabled && kind != HapticKind::None && m_output) {
        m_output(kind);
    }
}

void Haptics::SetEnabled(bool on) {
    SdkArgs args = SdkArgs::object();
    args["on"] = on;
    m_recorder.Record(kSdk, "set_enabled", std::move(args));
    m_enabled = on;
}

} // namespace platform
