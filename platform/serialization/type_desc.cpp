// The out-of-line part of type descriptions: short display names.
#include "platform/serialization/type_desc.h"

namespace platform::detail {

std::string ShortTypeName(std::string demangled) {
    if (demangled.find('<') != std::string::npos) {
        return demangled;
    }
    const std::size_t colons = demangled.rfind("::");
    return colons == std::string::npos ? demangled : demangled.substr(colons + 2);
}

} // namespace platform::detail
