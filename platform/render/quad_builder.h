// The triangles of flat 2D pictures - UI images (whole or partly filled), glyphs, sprites and
// particle billboards - built on the CPU as plain vertex lists for the flat program.
//
// Everything here is geometry only (no GL), so what a fill amount or a gradient does to an image
// can be checked without a GPU. Colours are given per corner (bottom-left, bottom-right,
// top-right, top-left) and interpolated for any point inside, which is how the two-colour
// gradient effect shades an element. Relies on the math types and the UI model's enums.
#pragma once

#include "platform/math/rgba.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/media/sprite.h"
#include "platform/ui/image.h"

#include <array>
#include <vector>

namespace platform::render {

struct FlatVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

// Corner colours: bottom-left, bottom-right, top-right, top-left.
using CornerColors = std::array<Rgba, 4>;

inline CornerColors Uniform(Rgba c) {
    return {c, c, c, c};
}

// The colour at fraction (s, t) of the rectangle, bilinear between its corners.
Rgba ColorAt(const CornerColors& corners, float s, float t);

// Two triangles covering `rect` (z = 0) with the texture rectangle `uv`.
void AppendQuad(std::vector<FlatVertex>& out, const Rect& rect, const Rect& uv,
                const CornerColors& colors);

// The part of `rect` an image with this fill shows: Horizontal and Vertical shrink the rectangle
// from the origin side (0: left / bottom, 1: right / top); the radial methods sweep a fan around
// the centre (360), the middle of an edge (180: origin 0 bottom, 1 left, 2 top, 3 right) or a
// corner (90: origin 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right), clockwise or not.
// An amount of 0 adds nothing, 1 the whole rectangle.
void AppendFilled(std::vector<FlatVertex>& out, const Rect& rect, const Rect& uv,
                  const CornerColors& colors, FillMethod method, float amount, int origin,
                  bool clockwise);

// A quad in the world: centre, half extents along two world axes, full texture rect.
void AppendBillboard(std::vector<FlatVertex>& out, Vec3 centre, Vec3 halfRight, Vec3 halfUp,
                     const Rect& uv, Rgba color);

// The world corners of a quad given as four points (bottom-left first, counter-clockwise as seen
// from the front), with the texture rect and one colour.
void AppendWorldQuad(std::vector<FlatVertex>& out, const std::array<Vec3, 4>& corners,
                     const Rect& uv, Rgba color);

} // namespace platform::render
