// The nesting scan; see json_nesting.h.
#include "platform/core/json_nesting.h"

namespace platform {

// A single loop with a counter, not recursion, so deeply nested text costs no stack here.
std::string JsonNestingError(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            if (escaped) {
                // An escape covers one byte: in "\\" the second backslash is used up here, so the
                // quote after it closes the string.
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Depth equal to the limit passes; with limit 2, "[[[" is refused at byte 3.
            if (++depth > limit) {
                return "arrays and objects nested more than " + std::to_string(limit) +
                       " deep, at byte " + std::to_string(at + 1);
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // At depth zero a stray closer is skipped, or the unsigned count would wrap and "]]["
            // be refused as too deep.
            --depth;
        }
    }
    return {};
}

} // namespace platform
