#include "words/word_glyphs.h"

#include "letter_bake/glyph_field.h"
#include "letter_bake/letter_bake.h"

#include <cstdio>
#include <optional>

namespace tuft::words {
namespace {

// The codepoints of UTF-8 `text`, or nullopt when it is not well-formed UTF-8 (overlong forms,
// surrogates and values past U+10FFFF included).
std::optional<std::vector<std::uint32_t>> DecodeUtf8(std::string_view text) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (length == 0 || i + length > text.size()) {
            return std::nullopt;
        }
        std::uint32_t value = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            value = (value << 6) | (next & 0x3Fu);
        }
        static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return std::nullopt;
        }
        out.push_back(value);
        i += length;
    }
    return out;
}

bool IsSpace(std::uint32_t c) {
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
        char text[16];
        std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codepoint));
        return text;
    }
    return tools::Utf8(codepoint);
}

WordGlyphs ReadWordGlyphs(std::string_view text, std::span<const std::uint8_t> font) {
    WordGlyphs word;
    const std::optional<std::vector<std::uint32_t>> codepoints = DecodeUtf8(text);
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
