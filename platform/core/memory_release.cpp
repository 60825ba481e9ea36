#include "platform/core/memory_release.h"

// Any C library header, so that __GLIBC__ is known below.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {
// Below this much freed memory a trim would only hand back pages the next level faults in again
// (at start-up, say), which costs more than it saves.
constexpr std::size_t kWorthTrimmingBytes = std::size_t{8} << 20;
} // namespace

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    if (mallinfo2().fordblks >= kWorthTrimmingBytes) {
        malloc_trim(0);
    }
#endif
}

} // namespace platform
