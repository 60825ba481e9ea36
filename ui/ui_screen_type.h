// UIScreenType: the four kinds of menu screen, the keys of the UI screen table. Values are stored
// as their integers; the names serve hand-written content and the dump.
// Relies only on the enum names of the serialization layer.
#pragma once

#include "platform/serialization/type_desc.h"

#include <span>
#include <string>

namespace ui {

enum class UIScreenType { start = 0, game = 1, unlock = 2, end = 3 };

inline std::span<const platform::EnumName> EnumNamesOf(UIScreenType) {
    static constexpr platform::EnumName names[] = {
        {0, "start"}, {1, "game"}, {2, "unlock"}, {3, "end"}};
    return names;
}

// The member name ("end"), or the number for a value outside the enumeration.
inline std::string UIScreenTypeName(UIScreenType type) {
    for (const platform::EnumName& name : EnumNamesOf(type)) {
        if (name.value == static_cast<int>(type)) {
            return std::string(name.name);
        }
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace ui
