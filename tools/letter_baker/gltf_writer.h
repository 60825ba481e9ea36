// One surface as a glTF 2.0 document (.gltf text with its buffer embedded as base64, so a mesh is
// one file and content folders hold no loose .bin): one scene, one node, one mesh of one triangle
// primitive with POSITION, NORMAL and TEXCOORD_0. The output depends on nothing but its inputs.
// Relies on nlohmann-json (ordered, so keys keep their written order).
#pragma once

#include "tools/letter_baker/letter_surface.h"

#include <cstdint>
#include <span>
#include <string>

namespace tuft::tools {

struct SurfaceMeshView {
    std::string name;
    std::span<const Float3> positions;
    std::span<const Float3> normals;
    std::span<const Float2> uvs;
    std::span<const std::uint32_t> triangles;
};

// The document's text. Throws std::invalid_argument when the attribute counts disagree or an
// index is past the vertices.
std::string WriteSurfaceGltf(const SurfaceMeshView& mesh);

// Standard base64 with padding.
std::string Base64(std::span<const std::uint8_t> bytes);

} // namespace tuft::tools
