// How deep the arrays and objects of a JSON text nest, checked on the text before any parser
// builds a value from it. Parsed values are copied and destroyed recursively, so a value nested
// tens of thousands deep exhausts the stack wherever it is next copied; refusing such text up
// front means no value that deep ever exists. Every reader of JSON from a file goes through here.
// Relies on nothing but the standard library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Deeper than any file of the game nests (a scene at its deepest node limit nests about 200),
// shallow enough for every recursive reader of a parsed value.
inline constexpr std::size_t kMaxJsonNesting = 512;

// Why `text` nests deeper than `limit` ("arrays and objects nested more than 512 deep, at byte
// 1025"), or an empty string when it does not. Brackets inside strings are not counted; text that
// is not JSON at all is left to the parser to explain.
std::string JsonNestingError(std::string_view text, std::size_t limit = kMaxJsonNesting);

} // namespace platform
