// Baking the choosable items of the catalogue into a content folder:
//   sprites/items/swatch.png                 the white wool ball the colour items tint
//   sprites/items/eye_<i>.png, mouth_<i>.png the item pictures of the eye and mouth rows
//   sprites/ui/hint_hand.png (+ .json)       the pointing hand of the first-time hints; its
//                                            sprite pivot is the fingertip
//   textures/faces/mouth_<i>.png (+ .json)   the mouth on a transparent square, the face
//                                            material's main texture (clamped at its edges)
//   meshes/pieces/eye_<i>.gltf, mouth_<i>.gltf  the 3D pieces (see piece_mesh.h)
// i runs over the catalogue's rows. Same catalogue, same bytes.
// Relies on the item drawings, the piece meshes and the letter baker's PNG and file writers.
#pragma once

#include "tools/item_baker/item_art.h"
#include "tools/item_baker/item_catalogue.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tuft::tools {

inline constexpr int kItemSpriteSize = 128;
inline constexpr int kFaceTextureSize = 256;

// Every file written, as content paths in the order written. Throws std::invalid_argument when
// the catalogue names an eye or mouth that has no drawing, std::runtime_error for file problems.
std::vector<std::string> BakeItems(const ItemCatalogue& catalogue,
                                   const std::filesystem::path& contentRoot);

// The PNG bytes of one item sprite or face texture, the drawing centred at the given scale (a
// row's items share one, see BakeItems).
std::vector<std::uint8_t> ItemSpritePng(const ItemArt& art, float pixelsPerUnit);
std::vector<std::uint8_t> FaceTexturePng(const ItemArt& mouth, float pixelsPerUnit);

} // namespace tuft::tools
