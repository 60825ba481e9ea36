// Reading the word a player typed into the glyphs it plays: UTF-8 text, white space ignored, at
// most kMostWordGlyphs glyphs. Every glyph the letters' font draws plays (capitals, small letters,
// digits, accented letters, Greek, Cyrillic, ...); a glyph it lacks is named in one notice line
// and left out, and the rest of the word still plays. A word with nothing left to play - empty,
// only spaces, no glyph the font draws - is refused, as is text that is not UTF-8 and a word of
// more glyphs than a word holds.
// Relies on the letter bake's font reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tuft::words {

inline constexpr std::size_t kMostWordGlyphs = 12;

struct WordGlyphs {
    // The glyphs to play, in the word's order, repeats kept.
    std::vector<std::uint32_t> glyphs;
    // One line naming the glyphs the font lacks; empty when it draws them all.
    std::string notice;
    // One line saying why the word cannot be played; empty when it can.
    std::string error;

    bool Ok() const { return error.empty(); }
};

WordGlyphs ReadWordGlyphs(std::string_view text, std::span<const std::uint8_t> font);

// "Z", "ë" or, for a codepoint with no visible form of its own, "U+0301".
std::string GlyphName(std::uint32_t codepoint);

} // namespace tuft::words
