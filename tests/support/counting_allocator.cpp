#include "tests/support/counting_allocator.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t g_allocations = 0;
} // namespace

std::size_t tuft::testing::AllocationCount() {
    return g_allocations;
}

// The replacements below pair malloc with free throughout; inlined into library code, the
// compiler sees a `new` freed with free() and cannot tell that this `new` is malloc underneath.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// The over-aligned forms too (cache-line-aligned records, say).
void* operator new(std::size_t size, std::align_val_t align) {
    ++g_allocations;
    const auto alignment = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
// Containers free with the sized form; left to the runtime's own (a sanitizer's), it would be
// handed memory that runtime never gave out.
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
