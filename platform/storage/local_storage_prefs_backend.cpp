// Prefs as local storage items; see local_storage_prefs_backend.h.
#include "platform/storage/local_storage_prefs_backend.h"

#include "platform/core/float_text.h"
#include "platform/log/log.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

// Maps prefs entries to prefixed text items in a storage area and back. Writing joins a type tag
// to the value's text; loading lists the item names, keeps those with the prefix, and picks a
// parser by the tag. The tags are the saved format, so changing one makes existing items
// undecodable. Encoder and decoder must change together, since both parsers refuse text that they
// cannot consume to its end.
constexpr std::string_view kIntTag = "int:";
constexpr std::string_view kFloatTag = "float:";
constexpr std::string_view kStringTag = "string:";

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr clamps to the text's length, so a text shorter than the prefix compares unequal
    // instead of throwing.
    return text.substr(0, prefix.size()) == prefix;
}

std::string ItemName(std::string_view key) {
    return std::string(kLocalStoragePrefix) + std::string(key);
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be one number that fits: "42" passes, "42x" stops before the end, and
    // "2147483648" is out of range for 32 bits.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Floating-point from_chars is missing from the browser's standard library, so strtof, held to the
// whole text and to what EncodePrefsItem writes (no leading blanks, no NaN).
std::optional<float> ParseFloat(std::string_view text) {
    // strtof skips leading blanks by itself, so they have to be refused before the call.
    if (text.empty() || text.front() == ' ' || text.front() == '\t' || text.front() == '\n') {
        return std::nullopt;
    }
    // strtof reads up to a terminator, and a view into a longer text may have none, so it works on
    // a copy.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || std::isnan(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string EncodePrefsItem(const PrefsValue& value) {
    switch (TypeOf(value)) {
    case PrefsType::Int:
        return std::string(kIntTag) + std::to_string(std::get<std::int32_t>(value));
    case PrefsType::Float:
        // Read back with strtof, which takes the shortest text and the nine-digit text of
        // older saves alike.
        return std::string(kFloatTag) + ShortestFloatText(std::get<float>(value));
    case PrefsType::String:
        return std::string(kStringTag) + std::get<std::string>(value);
    }
    // Reached only when the type is none of the three; the empty text has no tag, so
    // DecodePrefsItem would refuse it.
    return {};
}

std::optional<PrefsValue> DecodePrefsItem(std::string_view text) {
    // Each value is built in place: GCC 12 at -O2 takes a moved variant temporary for an
    // uninitialised string.
    std::optional<PrefsValue> result;
    if (StartsWith(text, kIntTag)) {
        if (const auto value = ParseInt(text.substr(kIntTag.size()))) {
            result.emplace(std::in_place_type<std::int32_t>, *value);
        }
    } else if (StartsWith(text, kFloatTag)) {
        if (const auto value = ParseFloat(text.substr(kFloatTag.size()))) {
            result.emplace(std::in_place_type<float>, *value);
        }
    } else if (StartsWith(text, kStringTag)) {
        // Everything after the tag is taken as it stands: "string:" is a present but empty string,
        // and "string:int:5" stays the text "int:5".
        result.emplace(std::in_place_type<std::string>, text.substr(kStringTag.size()));
    }
    return result;
}

LocalStoragePrefsBackend::LocalStoragePrefsBackend(std::unique_ptr<StorageArea> area)
    : m_area(std::move(area)) {
    if (!m_area) {
        throw std::invalid_argument("LocalStoragePrefsBackend needs a storage area");
    }
}

std::vector<PrefsEntry> LocalStoragePrefsBackend::LoadAll() {
    std::vector<PrefsEntry> entries;
    for (const std::string& name : m_area->Names()) {
        if (!StartsWith(name, kLocalStoragePrefix)) {
            continue;
        }
        const std::optional<std::string> text = m_area->Get(name);
        // An item that was listed but can no longer be read is skipped without a log line.
        if (!text) {
            continue;
        }
        std::optional<PrefsValue> value = DecodePrefsItem(*text);
        if (!value) {
            Log::Error("PrefsStore: local storage item '" + name +
                       "' does not hold a saved value; it was left as it is and its key reads as "
                       "absent");
            continue;
        }
        // Cuts off the 11 characters of the prefix, so "tuft.prefs.volume" comes back under the
        // key "volume", the form that Write takes.
        entries.push_back({name.substr(kLocalStoragePrefix.size()), std::move(*value)});
    }
    return entries;
}

bool LocalStoragePrefsBackend::Write(std::string_view key, const PrefsValue& value) {
    // Set answers with the reason for a refusal, so an empty string means success here.
    const std::string why = m_area->Set(ItemName(key), EncodePrefsItem(value));
    if (!why.empty()) {
        Log::Error("PrefsStore: local storage refused '" + std::string(key) + "' (" + why +
                   "); it holds for this run only");
        return false;
    }
    return true;
}

bool LocalStoragePrefsBackend::Erase(std::string_view key) {
    // Remove reports nothing, so erasing counts as done whether or not the item existed.
    m_area->Remove(ItemName(key));
    return true;
}

bool LocalStoragePrefsBackend::EraseAll() {
    // Names() returns its own vector, so removing items does not disturb the loop. Matching is by
    // prefix alone, so items that LoadAll could not decode go too.
    for (const std::string& name : m_area->Names()) {
        if (StartsWith(name, kLocalStoragePrefix)) {
            m_area->Remove(name);
        }
    }
    return true;
}

} // namespace platform
