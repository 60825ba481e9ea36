// UTF-8 both ways, for the glyphs letters are baked from: a codepoint written out, and text read
// into codepoints, strictly (no overlong forms, no surrogates, nothing past U+10FFFF).
// Relies on the standard library alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tuft::tools {

// `codepoint` as UTF-8.
std::string Utf8(std::uint32_t codepoint);

// The codepoints of `text`, or nullopt when it is not well-formed UTF-8.
std::optional<std::vector<std::uint32_t>> DecodeUtf8(std::string_view text);

} // namespace tuft::tools
