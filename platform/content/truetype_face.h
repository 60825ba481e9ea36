// `TrueTypeFace`: the parts of a TrueType font that text is drawn with (the character map, the
// advance widths, the line metrics and the glyph outlines), read with every offset, length and
// count checked against the table it lies in. The rasteriser is handed only the outlines read
// here, never the file, so a forged font can be refused but never read outside its bytes.
//
// Outlines come out as the rasteriser's moves, lines and quadratic curves, the same ones it would
// build from a well-formed font itself, so text looks the same as when it read the file.
// Relies on nothing but the standard library; the bytes must outlive the face.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// One step of an outline: a move to (x, y), a line to it, or a curve to it through (cx, cy).
struct OutlineStep {
    enum Kind : std::uint8_t { Move = 1, Line = 2, Curve = 3 };
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t cx = 0;
    std::int16_t cy = 0;
    Kind kind = Move;
};

// A glyph's box in font units, y up.
struct GlyphBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

struct GlyphOutline {
    std::vector<OutlineStep> steps;
    GlyphBox box; // holds every step's points and control points
};

// Outline points of one drawn glyph at most. The rasteriser sorts a glyph's edges with an
// insertion sort, so its time grows with the square of their count: a forged glyph of a few
// hundred thousand points takes seconds, where the glyphs of real text have a few hundred.
inline constexpr std::size_t kMostGlyphPoints = 4096;

class TrueTypeFace {
public:
    // The face of a single TrueType font, or nullopt with the reason in `error`.
    static std::optional<TrueTypeFace> Open(std::span<const unsigned char> bytes,
                                            std::string& error);

    int GlyphCount() const { return m_glyphCount; }
    // The glyph of `codepoint` (0, the missing glyph, when the map has none), or nullopt when
    // the map is broken where it would be read.
    std::optional<int> GlyphIndex(int codepoint) const;
    // The advance width of `glyph` in font units (the metrics are checked on opening).
    int Advance(int glyph) const;
    // Line metrics in font units (descent is negative).
    int Ascent() const { return m_ascent; }
    int Descent() const { return m_descent; }
    int LineGap() const { return m_lineGap; }
    // The outline of `glyph`, or nullopt with why it cannot be drawn.
    std::optional<GlyphOutline> Outline(int glyph, std::string& error) const;

private:
    struct Range {
        std::size_t offset = 0;
        std::size_t length = 0;
    };
    explicit TrueTypeFace(std::span<const unsigned char> bytes) : m_bytes(bytes) {}

    // Where `glyph`'s outline lies in the outline table; empty for a glyph without one.
    std::optional<Range> GlyphRange(int glyph) const;
    bool AppendOutline(int glyph, int depth, std::vector<OutlineStep>& out, std::size_t& points,
                       std::string& error) const;
    bool AppendSimple(const Range& outline, std::vector<OutlineStep>& out, std::size_t& points,
                      std::string& error) const;

    std::span<const unsigned char> m_bytes;
    Range m_cmap; // the chosen character map subtable, to the end of its table
    Range m_hmtx;
    Range m_loca;
    Range m_glyf;
    bool m_longOffsets = false;
    int m_glyphCount = 0;
    int m_longMetrics = 0;
    int m_ascent = 0;
    int m_descent = 0;
    int m_lineGap = 0;
};

} // namespace platform
