// The text of one item, as the one-line printers of the collection helpers write it: strings as
// they are, numbers as the shortest text that reads back (floats) or in decimal, booleans as
// True/False, engine objects by their short description, none as nothing. Relies on the engine
// object base and the float text of platform/core.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/core/float_text.h"

#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace VexmorLibrary::detail {

template <class T>
std::string ItemText(const T& item) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(item));
    } else if constexpr (std::is_same_v<T, bool>) {
        return item ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
        return platform::ShortestFloatText(static_cast<float>(item));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(item);
    } else if constexpr (std::is_pointer_v<T>) {
        return item == nullptr ? std::string() : ItemText(*item);
    } else if constexpr (requires {
                             item.Get();
                             item.Identity();
                         }) {
        return item.Get() == nullptr ? std::string() : ItemText(*item.Get());
    } else if constexpr (std::is_base_of_v<platform::EngineObject, T>) {
        return item.DescribeObject();
    } else {
        std::ostringstream out;
        out << item;
        return out.str();
    }
}

} // namespace VexmorLibrary::detail
