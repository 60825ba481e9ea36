/*
 * Turns typed text into codepoints to play by narrowing it in steps: decode, drop white space,
 * check the length, then sort what is left by whether the font draws it. The first step that
 * leaves nothing playable returns with `error` set. `notice` is filled only for a word that plays,
 * with GlyphName spelling out what was left out.
 */
#include "words/word_glyphs.h"

#include "letter_bake/glyph_field.h"
#include "letter_bake/utf8.h"

#include <cstdio>
#include <optional>

namespace tuft::words {
namespace {

bool IsSpace(std::uint32_t c) {
    // Besides visible spacing this takes in zero-width characters (0x200B, 0xFEFF), which would
    // otherwise count towards the word's length unseen.
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool IsControl(std::uint32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

} // namespace

std::string GlyphName(std::uint32_t codepoint) {
    // Combining marks and controls have no form of their own to show in a line.
    if (IsControl(codepoint) || (codepoint >= 0x300 && codepoint <= 0x36F)) {
        // Sixteen characters hold the longest form, "U+" with eight hex digits and the terminator;
        // 0x301 gives "U+0301".
        char text[16];
        std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codepoint));
        return text;
    }
    return tools::Utf8(codepoint);
}

WordGlyphs ReadWordGlyphs(std::string_view text, std::span<const std::uint8_t> font) {
    WordGlyphs word;
    const std::optional<std::vector<std::uint32_t>> codepoints = tools::DecodeUtf8(text);
    if (!codepoints) {
        word.error = "the word is not UTF-8 text";
        return word;
    }
    std::vector<std::uint32_t> typed;
    for (const std::uint32_t c : *codepoints) {
        if (!IsSpace(c)) {
            typed.push_back(c);
        }
    }
    if (typed.empty()) {
        word.error = "the word is empty: type at least one letter or digit";
        return word;
    }
    // Counted before the font is asked: 13 typed glyphs are refused even if the font lacks two of
    // them.
    if (typed.size() > kMostWordGlyphs) {
        word.error = "a word holds at most " + std::to_string(kMostWordGlyphs) + " glyphs, \"" +
                     std::string(text) + "\" has " + std::to_string(typed.size());
        return word;
    }
    std::string missing;
    for (const std::uint32_t c : typed) {
        if (!IsControl(c) && tools::FontDrawsGlyph(font, c)) {
            word.glyphs.push_back(c);
        } else {
            // A missing glyph typed twice is named twice.
            missing += (missing.empty() ? "" : ", ") + GlyphName(c);
        }
    }
    if (word.glyphs.empty()) {
        word.error = "no glyph of \"" + std::string(text) + "\" is drawn by the letters' font";
        return word;
    }
    if (!missing.empty()) {
        word.notice =
            "the letters' font has no glyph for " + missing + "; the rest of the word plays";
    }
    return word;
}

} // namespace tuft::words
