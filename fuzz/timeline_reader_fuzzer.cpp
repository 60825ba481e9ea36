// Fuzzes the input-timeline reader: any text is either refused with a TimelineError or read to a
// timeline that writes out and reads back equal. Any other exception escaping is a crash.
#include "platform/input/timeline.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::InputTimeline timeline;
    try {
        timeline = platform::ParseTimeline(text);
    } catch (const platform::TimelineError&) {
        return 0;
    }
    // What was read must write, and read back the same.
    if (platform::ParseTimeline(platform::WriteTimeline(timeline)) != timeline) {
        std::abort();
    }
    return 0;
}
