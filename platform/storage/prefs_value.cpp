// Names of the prefs value types.
#include "platform/storage/prefs_value.h"

namespace platform {

// Converts between a stored value, its type and the type's name, relying on the variant's
// alternatives keeping the order of PrefsType.
PrefsType TypeOf(const PrefsValue& value) {
    return static_cast<PrefsType>(value.index());
}

std::string_view ToString(PrefsType type) {
    switch (type) {
    case PrefsType::Int:
        return "int";
    case PrefsType::Float:
        return "float";
    case PrefsType::String:
        return "string";
    }
    return "string";
}

std::optional<PrefsType> ParsePrefsType(std::string_view name) {
    // Compares against ToString so both directions share one spelling; the match is exact, so
    // "Int" gives nullopt.
    for (PrefsType type : {PrefsType::Int, PrefsType::Float, PrefsType::String}) {
        if (ToString(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

} // namespace platform
