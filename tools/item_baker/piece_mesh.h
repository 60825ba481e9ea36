// The 3D piece of an eye pair or a mouth: its drawing as a flat, vertex-coloured mesh lying in
// the XZ plane and facing up (+y), each shape a thin layer above the one before, centred on the
// origin, in world units. Written as a glTF 2.0 document (one file, buffer embedded) with
// POSITION, NORMAL and COLOR_0.
//
// Orientation: the drawing's x is written to glTF -x and its y to glTF +z. The engine's reader
// mirrors x into its left-handed frame, so in the engine the drawing reads with its x along +x
// and its top toward +z, seen from above.
// Relies on item_art.h and the letter baker's base64 encoder.
#pragma once

#include "tools/item_baker/item_art.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tuft::tools {

struct PieceMesh {
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 3>> normals;
    std::vector<std::array<float, 3>> colours;
    std::vector<std::uint32_t> triangles; // counter-clockwise seen from +y
};

// How far each shape's layer sits above the one before it.
inline constexpr float kPieceLayerStep = 0.004f;

// Throws std::invalid_argument for a drawing with a shape of too few points.
PieceMesh BuildPieceMesh(const ItemArt& art);

// The glTF document's text; depends on nothing but its inputs.
std::string WritePieceGltf(const std::string& name, const PieceMesh& mesh);

} // namespace tuft::tools
