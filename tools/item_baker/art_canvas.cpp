// Signed distances are measured in world units at the pixel's centre and turned into coverage
// over one pixel's width; each shape is only evaluated inside its bounds grown by two pixels.
#include "tools/item_baker/art_canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tuft::tools {
namespace {

// Paint goes through the shapes in order, asks SignedDistance how far each pixel centre lies from
// the shape, and hands the resulting coverage to Blend. SignedDistance builds on SegmentDistance
// for strokes and filled outlines alike. Pixels are kept as floats with colour already multiplied
// by alpha; At and Rgba8 divide the alpha out again. FitArt and CentreArt compute the placement
// that Paint uses to map world units, with y upwards, to pixel rows running downwards.
float SegmentDistance(Point2 p, Point2 a, Point2 b) {
    const float ex = b[0] - a[0];
    const float ey = b[1] - a[1];
    const float px = p[0] - a[0];
    const float py = p[1] - a[1];
    const float length = ex * ex + ey * ey;
    // Here length is the squared length. Clamping t keeps the nearest point on the segment: for a
    // = (0, 0), b = (4, 0), p = (6, 3), t is 24 / 16, cut to 1, so the distance is measured to b.
    // A segment of no length uses a and avoids dividing by zero.
    const float t = length > 0.0f ? std::clamp((px * ex + py * ey) / length, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - t * ex, py - t * ey);
}

// Negative inside: the distance to the nearest edge, signed by the even-odd rule.
float SignedDistance(const ArtShape& shape, Point2 p) {
    const std::vector<Point2>& points = shape.points;
    float nearest = std::numeric_limits<float>::infinity();
    if (shape.stroke) {
        // A single point has no segments, so the loop below would leave the distance infinite and
        // nothing would be drawn. This makes it a round dot.
        if (points.size() == 1) {
            nearest = std::hypot(p[0] - points[0][0], p[1] - points[0][1]);
        }
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            nearest = std::min(nearest, SegmentDistance(p, points[i], points[i + 1]));
        }
        // Moves the zero line from the centre line to the stroke's edge: with width 4, a point 1.5
        // away gives -0.5, which is inside.
        return nearest - shape.width / 2.0f;
    }
    bool inside = false;
    // Starting j at the last point includes the closing edge, so the outline need not repeat its
    // first point.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point2 a = points[j];
        const Point2 b = points[i];
        nearest = std::min(nearest, SegmentDistance(p, a, b));
        // Counts edges crossed by a ray to the right. The strict comparison on one side only
        // counts a corner at the ray's height once where the outline passes through it, and it
        // rules out level edges, so the division never meets zero.
        if ((b[1] > p[1]) != (a[1] > p[1]) &&
            p[0] < (a[0] - b[0]) * (p[1] - b[1]) / (a[1] - b[1]) + b[0]) {
            inside = !inside;
        }
    }
    return inside ? -nearest : nearest;
}

} // namespace

ArtCanvas::ArtCanvas(int width, int height) : m_width(width), m_height(height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("a canvas needs a positive size");
    }
    // Widened before multiplying, so a large canvas does not overflow int. It starts fully
    // transparent.
    m_premultiplied.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
                           0.0f);
}

// Replaces the pixel instead of blending. The coordinates must lie inside the canvas.
void ArtCanvas::Set(int x, int y, Rgba colour) {
    float* p = &m_premultiplied[(static_cast<std::size_t>(y) * m_width + x) * 4];
    for (int c = 0; c < 3; ++c) {
        p[c] = colour[static_cast<std::size_t>(c)] * colour[3];
    }
    p[3] = colour[3];
}

Rgba ArtCanvas::At(int x, int y) const {
    const float* p = &m_premultiplied[(static_cast<std::size_t>(y) * m_width + x) * 4];
    // Avoids dividing by zero. A pixel set with zero alpha loses its colour and reads back as all
    // zeros.
    if (p[3] <= 0.0f) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

// Lays the colour over what is there. Opaque red at cover 0.5 over opaque blue gives half red,
// half blue and alpha 1.
void ArtCanvas::Blend(std::size_t at, const Rgba& colour, float cover) {
    float* p = &m_premultiplied[at * 4];
    const float alpha = colour[3] * cover;
    for (int c = 0; c < 3; ++c) {
        p[c] = colour[static_cast<std::size_t>(c)] * alpha + p[c] * (1.0f - alpha);
    }
    p[3] = alpha + p[3] * (1.0f - alpha);
}

void ArtCanvas::Paint(const ItemArt& art, const ArtPlacement& placement) {
    const float scale = placement.pixelsPerUnit;
    for (const ArtShape& shape : art.shapes) {
        if (shape.points.empty()) {
            continue;
        }
        const ItemArt single{{shape}};
        const auto box = single.Bounds();
        const int x0 =
            std::max(0, static_cast<int>(std::floor(placement.origin[0] + box[0] * scale)) - 2);
        const int x1 = std::min(
            m_width - 1, static_cast<int>(std::ceil(placement.origin[0] + box[2] * scale)) + 2);
        // World y grows upwards, so the top row comes from the box's upper edge. With origin 50,
        // scale 10 and a box from y 1 to 3, the rows are 18 to 42. A shape off the canvas gives an
        // empty range.
        const int y0 =
            std::max(0, static_cast<int>(std::floor(placement.origin[1] - box[3] * scale)) - 2);
        const int y1 = std::min(
            m_height - 1, static_cast<int>(std::ceil(placement.origin[1] - box[1] * scale)) + 2);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // Inverts the placement at the pixel's centre, hence the half.
                const Point2 world{(static_cast<float>(x) + 0.5f - placement.origin[0]) / scale,
                                   (placement.origin[1] - static_cast<float>(y) - 0.5f) / scale};
                // In pixels, an edge through the centre gives 0.5; half a pixel inside gives 1,
                // half a pixel outside gives 0.
                const float cover =
                    std::clamp(0.5f - SignedDistance(shape, world) * scale, 0.0f, 1.0f);
                if (cover > 0.0f) {
                    Blend(static_cast<std::size_t>(y) * m_width + x, shape.colour, cover);
                }
            }
        }
    }
}

std::vector<std::uint8_t> ArtCanvas::Rgba8() const {
    std::vector<std::uint8_t> bytes(m_premultiplied.size());
    auto toByte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const Rgba colour = At(x, y);
            const std::size_t at = (static_cast<std::size_t>(y) * m_width + x) * 4;
            for (std::size_t c = 0; c < 4; ++c) {
                bytes[at + c] = toByte(colour[c]);
            }
        }
    }
    return bytes;
}

// The smaller scale makes both sides fit: a 2 by 4 box in 100 by 100 with fill 0.8 gives min(40,
// 20) = 20. The box needs a positive width and height.
float FitScale(const std::array<float, 4>& box, int width, int height, float fill) {
    return std::min(static_cast<float>(width) * fill / (box[2] - box[0]),
                    static_cast<float>(height) * fill / (box[3] - box[1]));
}

ArtPlacement CentreArt(const ItemArt& art, int width, int height, float pixelsPerUnit) {
    const auto box = art.Bounds();
    const float cx = (box[0] + box[2]) / 2.0f;
    const float cy = (box[1] + box[3]) / 2.0f;
    // Puts the box's centre on the canvas centre. The y term is added because rows run downwards.
    return {pixelsPerUnit,
            {static_cast<float>(width) / 2.0f - cx * pixelsPerUnit,
             static_cast<float>(height) / 2.0f + cy * pixelsPerUnit}};
}

ArtPlacement FitArt(const ItemArt& art, int width, int height, float fill) {
    return CentreArt(art, width, height, FitScale(art.Bounds(), width, height, fill));
}

} // namespace tuft::tools
