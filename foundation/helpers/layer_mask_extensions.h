// LayerMaskExtensions: whether a layer mask holds a layer (0 .. 31).
#pragma once

#include <cstdint>

namespace VexmorLibrary {

struct LayerMaskExtensions {
    static constexpr bool Contains(std::uint32_t mask, int layer) {
        return (mask | (std::uint32_t{1} << static_cast<unsigned>(layer))) == mask;
    }
};

} // namespace VexmorLibrary
