// Replaces the global allocation functions of the executable that links it and counts every
// allocation, so that a test or a benchmark can tell how many allocations its measured work
// made. It counts the whole process: link it only into executables that measure allocations.
#pragma once

#include <cstddef>

namespace tuft::testing {

// Allocations made by the process so far, through any form of `new`.
std::size_t AllocationCount();

} // namespace tuft::testing
