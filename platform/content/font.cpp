// TrueType checks: the font is opened with its tables checked, and every glyph text is drawn
// with (printable ASCII) is read as the atlas will read it, so that a font that loads can be drawn.
#include "platform/content/font.h"

#include "platform/content/glyph_bake.h"
#include "platform/content/truetype_face.h"

#include <stdexcept>
#include <string>

namespace platform {

std::string CheckTrueType(std::span<const unsigned char> bytes) {
    std::string error;
    const std::optional<TrueTypeFace> face = TrueTypeFace::Open(bytes, error);
    if (!face) {
        return error;
    }
    if (face->Ascent() <= face->Descent()) {
        return "not a usable TrueType font: its line height is not positive";
    }
    for (int c = kFirstDrawnChar; c < kFirstDrawnChar + kDrawnCharCount; ++c) {
        const std::optional<int> glyph = face->GlyphIndex(c);
        if (!glyph) {
            return "not a usable TrueType font: its character map is cut short";
        }
        if (*glyph >= face->GlyphCount()) {
            return "not a usable TrueType font: character " + std::to_string(c) +
                   " maps to a glyph it does not have";
        }
        if (!face->Outline(*glyph, error)) {
            return error;
        }
    }
    return {};
}

Font::Font(std::vector<unsigned char> bytes, std::string name) : m_bytes(std::move(bytes)) {
    SetName(std::move(name));
    if (const std::string error = CheckTrueType(m_bytes); !error.empty()) {
        throw std::invalid_argument("font '" + Name() + "': " + error);
    }
    std::string error;
    // Baked as the game bakes it, so that no font loads that the game cannot draw.
    if (!BakeGlyphs(m_bytes, kTextBakeHeight, error)) {
        throw std::invalid_argument("font '" + Name() + "': " + error);
    }
    m_glyphCount = TrueTypeFace::Open(m_bytes, error)->GlyphCount();
}

} // namespace platform
