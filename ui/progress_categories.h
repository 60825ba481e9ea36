// ProgressCategories: the item categories that unlock one item at a time (eyes, mouths). A
// category's member name ("foo1") is what the unlock progression stores and compares as the last
// unlocked category, so the names are part of the saves and must not change.
// Relies only on the enum names of the serialization layer.
#pragma once

#include "platform/serialization/type_desc.h"

#include <span>
#include <string>

namespace ui {

enum class ProgressCategories { undefined = 0, foo1 = 1, foo2 = 2 };

inline std::span<const platform::EnumName> EnumNamesOf(ProgressCategories) {
    static constexpr platform::EnumName names[] = {{0, "undefined"}, {1, "foo1"}, {2, "foo2"}};
    return names;
}

// The member name ("foo1"); a value outside the enumeration is written as its number, so that it
// never matches a member's name.
inline std::string ProgressCategoryName(ProgressCategories category) {
    for (const platform::EnumName& name : EnumNamesOf(category)) {
        if (name.value == static_cast<int>(category)) {
            return std::string(name.name);
        }
    }
    return std::to_string(static_cast<int>(category));
}

} // namespace ui
