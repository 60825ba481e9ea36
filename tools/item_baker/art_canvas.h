// Painting item drawings into pixels: an RGBA canvas (row 0 at the top, as in an image) on which
// drawings are laid at a scale and position, each shape edge-smoothed over one pixel from its
// exact signed distance. Painting depends only on its inputs, so a bake repeats byte for byte.
// Relies on item_art.h.
#pragma once

#include "tools/item_baker/item_art.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tuft::tools {

// Where a drawing lands: pixels per world unit, and the pixel (x right, y down) of its origin.
struct ArtPlacement {
    float pixelsPerUnit = 1.0f;
    Point2 origin{0.0f, 0.0f};
};

class ArtCanvas {
public:
    // A transparent canvas; throws std::invalid_argument for a size that is not positive.
    ArtCanvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Sets a pixel (straight alpha), replacing what is there.
    void Set(int x, int y, Rgba colour);
    // The pixel's colour with straight alpha.
    Rgba At(int x, int y) const;

    // Paints the drawing's shapes in order over what is there.
    void Paint(const ItemArt& art, const ArtPlacement& placement);

    // The pixels as straight-alpha bytes, rows top first.
    std::vector<std::uint8_t> Rgba8() const;

private:
    void Blend(std::size_t at, const Rgba& colour, float cover);

    int m_width;
    int m_height;
    std::vector<float> m_premultiplied; // r, g, b, a per pixel
};

// The placement that centres the drawing's bounds in a width x height picture, its larger
// extent (relative to the picture's) filling `fill` (0..1) of it.
ArtPlacement FitArt(const ItemArt& art, int width, int height, float fill);
// The same at a given scale: the drawing's bounds centred.
ArtPlacement CentreArt(const ItemArt& art, int width, int height, float pixelsPerUnit);
// The scale at which `box` (min x, min y, max x, max y) fills `fill` of the picture.
float FitScale(const std::array<float, 4>& box, int width, int height, float fill);

} // namespace tuft::tools
