// The floor of the every-frame pass: plain polymorphic objects with one virtual update, in four
// implementations. They are defined in their own translation unit, so that the loop calling them
// sees only the base and every call stays a real indirect call through the object's vtable.
#pragma once

#include <cstddef>
#include <cstdint>

namespace frame_bench {

class FloorObject {
public:
    virtual ~FloorObject() = default;
    virtual void OnFrame() = 0;
    std::uint64_t state = 1;
};

// Builds an object of implementation `kind` (0..3) at the start of `memory`, which must hold
// at least FloorObjectSize() bytes; the rest of the block is the caller's padding.
FloorObject* PlaceFloorObject(int kind, void* memory);
std::size_t FloorObjectSize();

} // namespace frame_bench
