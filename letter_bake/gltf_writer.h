// One surface as a glTF 2.0 document: the .gltf text and its binary buffer, kept in a .bin file
// beside it that the text names by relative URI (so a loader reads the geometry as it lies, with
// no base64 to decode, and can put off reading it until the mesh is used): one scene, one node,
// one mesh of one triangle primitive with POSITION, NORMAL and TEXCOORD_0. The output depends on
// nothing but its inputs. Relies on nlohmann-json (ordered, so keys keep their written order).
#pragma once

#include "letter_bake/letter_surface.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tuft::tools {

struct SurfaceMeshView {
    std::string name;
    std::span<const Float3> positions;
    std::span<const Float3> normals;
    std::span<const Float2> uvs;
    std::span<const std::uint32_t> triangles;
};

struct SurfaceGltf {
    std::string text;                 // the .gltf document
    std::vector<std::uint8_t> buffer; // the .bin file it names
};

// The document naming its buffer `bufferUri` (a file name beside it, e.g. "a_start.bin"), and the
// buffer. Throws std::invalid_argument when the attribute counts disagree or an index is past the
// vertices.
SurfaceGltf WriteSurfaceGltf(const SurfaceMeshView& mesh, const std::string& bufferUri);

// Standard base64 with padding, for buffers small enough to embed in the document as a data URI
// (the item pieces).
std::string Base64(std::span<const std::uint8_t> bytes);

} // namespace tuft::tools
