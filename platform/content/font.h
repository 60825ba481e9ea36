// `Font`: a TrueType font from content (fonts/*.ttf), kept as its file's bytes for the renderer
// to rasterise. Loading checks that the bytes are a TrueType font the rasteriser can open, so a
// broken font file fails when content loads rather than when text is first drawn.
// Relies on the asset base and the checked TrueType reader.
#pragma once

#include "platform/assets/asset.h"

#include <span>
#include <string>
#include <vector>

namespace platform {

class Font final : public Asset {
public:
    // `bytes` must have passed CheckTrueType.
    Font(std::vector<unsigned char> bytes, std::string name);

    std::string_view KindName() const override { return "Font"; }

    const std::vector<unsigned char>& Bytes() const { return m_bytes; }
    // The number of glyphs the font holds.
    int GlyphCount() const { return m_glyphCount; }

private:
    std::vector<unsigned char> m_bytes;
    int m_glyphCount = 0;
};

// The characters text is drawn with: printable ASCII.
inline constexpr int kFirstDrawnChar = 32;
inline constexpr int kDrawnCharCount = 95;

// Why `bytes` are not a usable TrueType font, or an empty string when they are: every table the
// drawn characters are read from is checked, their outlines included.
std::string CheckTrueType(std::span<const unsigned char> bytes);

} // namespace platform
