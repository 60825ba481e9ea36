// A level's two surfaces over the letter's square: the tufted start pad and the shaped target,
// sharing one regular grid of vertices in one order, with the list of the vertices that differ.
//
// Both lie in mesh-local XY (x right, y up as the letter is read, centred on the origin) with the
// tufts and the relief along +z. Outside the letter the target keeps the start's vertex exactly
// (the tufted pad at rest, no relief), so only the letter's vertices are listed and only they ask
// to be shaped. Inside it the tufts are pushed into a soft relief read from the blurred glyph.
// Relies on glyph_field.h and platform/random (the tufts are seeded by the letter).
#pragma once

#include "letter_bake/glyph_field.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tuft::tools {

using Float3 = std::array<float, 3>;
using Float2 = std::array<float, 2>;

struct SurfaceShape {
    float side = 4.0f;         // world units across the square
    float tuftHeight = 0.05f;  // the start pad's bumps reach up to this
    float reliefHeight = 0.3f; // the letter's relief rises this far above the pad's rest level
    float letterLevel = 0.5f;  // blurred coverage at and above which a vertex belongs to the letter
};

struct LetterSurfaces {
    int gridSize = 0; // vertices per side
    std::vector<Float3> start;
    std::vector<Float3> target;
    std::vector<Float3> startNormals;
    std::vector<Float3> targetNormals;
    std::vector<Float2> uvs;              // 0..1 over the square, v down (glTF's convention)
    std::vector<std::uint32_t> triangles; // counter-clockwise seen from +z
    std::vector<std::uint32_t> listed;    // ascending: every vertex whose target differs
};

// Vertices per side of a normal bake (a few thousand vertices).
inline constexpr int kNormalGridSize = 64;
// The least number of listed vertices a dense bake holds.
inline constexpr std::size_t kDenseListedMinimum = 250000;

// Builds both surfaces on a gridSize x gridSize grid (at least 2). `seed` picks the tufts.
LetterSurfaces BuildLetterSurfaces(const GlyphField& field, int gridSize, std::uint64_t seed,
                                   const SurfaceShape& shape = {});

// How many vertices of a gridSize grid belong to the letter (would be listed), without building.
std::size_t CountLetterVertices(const GlyphField& field, int gridSize,
                                const SurfaceShape& shape = {});

// The smallest grid size from 720 up whose letter holds at least kDenseListedMinimum vertices.
int DenseGridSize(const GlyphField& field, const SurfaceShape& shape = {});

} // namespace tuft::tools
