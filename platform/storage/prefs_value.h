// The values the prefs store keeps: 32-bit ints (the scripts' int), single-precision floats and
// UTF-8 strings, each under an arbitrary UTF-8 key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

enum class PrefsType { Int, Float, String };

// The alternatives are in PrefsType order, so `index()` maps onto it.
using PrefsValue = std::variant<std::int32_t, float, std::string>;

struct PrefsEntry {
    std::string key;
    PrefsValue value;

    friend bool operator==(const PrefsEntry&, const PrefsEntry&) = default;
};

PrefsType TypeOf(const PrefsValue& value);

// "int", "float" or "string": the names the saves file and the `tuft prefs` command use.
std::string_view ToString(PrefsType type);
std::optional<PrefsType> ParsePrefsType(std::string_view name);

} // namespace platform
