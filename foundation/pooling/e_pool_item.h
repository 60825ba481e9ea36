// ePoolItem: the pool groups the pool managers key their pools by. Stored as its integer; the
// name serves hand-written content and the dump.
#pragma once

#include "platform/serialization/type_desc.h"

#include <span>

namespace foundation {

enum class ePoolItem { Item = 0 };

inline std::span<const platform::EnumName> EnumNamesOf(ePoolItem) {
    static constexpr platform::EnumName names[] = {{0, "Item"}};
    return names;
}

} // namespace foundation
