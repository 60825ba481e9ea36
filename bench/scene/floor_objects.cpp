/*
 * Builds the benchmark's plain objects by placement new in the caller's memory, so the caller must
 * run the destructor and free the block separately.
 */
#include "floor_objects.h"

#include "frame_work.h"

#include <new>

namespace frame_bench {
namespace {

template <int Kind>
class FloorImpl final : public FloorObject {
public:
    void OnFrame() override { Work<Kind>(state); }
};

} // namespace

FloorObject* PlaceFloorObject(int kind, void* memory) {
    // A running index interleaves the kinds: 6 % 4 gives 2.
    switch (kind % kWorkKinds) {
    case 0:
        return new (memory) FloorImpl<0>();
    case 1:
        return new (memory) FloorImpl<1>();
    case 2:
        return new (memory) FloorImpl<2>();
    default:
        return new (memory) FloorImpl<3>();
    }
}

std::size_t FloorObjectSize() {
    // The four kinds differ only in OnFrame's body, so one size serves them all.
    return sizeof(FloorImpl<0>);
}

} // namespace frame_bench
