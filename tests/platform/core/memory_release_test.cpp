#include "platform/core/memory_release.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace platform::testing {
namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
long ResidentBytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Blocks freed between live ones stay resident after free(); a level's worth of them is what the
// trim hands back.
TEST(MemoryRelease, FreedBlocksBetweenLiveOnesLeaveTheResidentSet) {
    constexpr std::size_t kBlock = 100 * 1024; // below the allocator's mapping threshold
    constexpr int kBlocks = 160;               // 16 MB
    std::vector<void*> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        void* block = std::malloc(kBlock);
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, kBlock);
        blocks.push_back(block);
    }
    // The last one stays, so that the freed ones are not at the top of the heap.
    for (int i = 0; i + 1 < kBlocks; ++i) {
        std::free(blocks[static_cast<std::size_t>(i)]);
    }
    const long before = ResidentBytes();
    ReturnFreedMemory();
    const long after = ResidentBytes();
    std::free(blocks.back());
    EXPECT_GT(before - after, 12L << 20) << "resident before " << before << ", after " << after;
}
#else
TEST(MemoryRelease, FreedBlocksBetweenLiveOnesLeaveTheResidentSet) {
    GTEST_SKIP() << "glibc's own allocator only";
}
#endif

} // namespace
} // namespace platform::testing
