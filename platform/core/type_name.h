// Readable type names for log lines of generic code that has no registered script name.
#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// The demangled name of a type, e.g. "game::GameManager".
std::string DemangledName(const std::type_info& type);

template <class T>
std::string DemangledName() {
    return DemangledName(typeid(T));
}

} // namespace platform
