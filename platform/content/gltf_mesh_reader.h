// Reads the meshes of a glTF 2.0 file (.gltf with embedded or external buffers, or .glb) into
// engine meshes: positions, triangle indices, the first texture coordinates (TEXCOORD_0), normals
// and vertex colours (COLOR_0). Node transforms, materials, skins and animations are not read.
//
// glTF is right-handed, the engine left-handed (y up, z forward in both): x is mirrored for
// positions and normals and every triangle's winding reversed, so a glTF front face stays a front
// face. glTF texture coordinates start at the top of the image and the engine's at the bottom, so
// v becomes 1 - v. Colours are kept as they are (no colour-space conversion); a colour with three
// components gets alpha 1. Each mesh's primitives are joined into one engine mesh; a primitive
// without an attribute its siblings have gets zeros for it (white for colours). Only triangle
// lists are read; any other primitive mode is refused.
//
// A .glb's container (header and chunk lengths) is checked before the parser sees it (see
// glb_container.h). External buffers are read through `readFile`, which the caller limits to the
// content folder.
// Anything malformed (bad JSON, an accessor outside its buffer, an index past the vertices)
// throws std::runtime_error with the reason, and no mesh is returned.
// Relies on tinygltf for parsing and on platform/mesh.
#pragma once

#include "platform/mesh/mesh.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The bytes of a file a glTF names by relative URI, or nullopt with the reason in `error`.
using GltfFileReader = std::function<std::optional<std::vector<unsigned char>>(
    const std::string& uri, std::string& error)>;

// Every mesh of the file in the file's order, named by the glTF mesh name or, when it has none,
// `fallbackName` (with "_<index>" after the first). `binary` selects .glb over .gltf.
std::vector<std::unique_ptr<Mesh>> ReadGltfMeshes(std::span<const unsigned char> bytes, bool binary,
                                                  const std::string& fallbackName,
                                                  const GltfFileReader& readFile);

// The name ReadGltfMeshes gives mesh `index` of a file: `name` (the glTF mesh name), or when
// it is empty `fallbackName`, with "_<index>" after the first.
std::string GltfMeshName(const std::string& name, std::size_t index,
                         const std::string& fallbackName);

} // namespace platform
