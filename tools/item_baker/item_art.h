// The drawings of the choosable items, as flat shapes in world units: the pair of eyes and the
// mouth of every catalogue name, the wool swatch and the hint hand. One drawing feeds every bake
// that shows the item - its sprite, the face texture, the 3D piece and the face on a level's
// reference picture - so what a player is asked for looks exactly like what they pick.
//
// A drawing is a list of shapes painted in order, each a filled polygon or a stroked polyline
// (round caps and joins), in one opaque colour. Coordinates: x right, y up, centred on the
// drawing's middle. Curves are cut into `segments` pieces per full circle, so the pictures ask
// for smooth shapes and the meshes for few vertices.
// Relies on nothing but the standard library.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tuft::tools {

using Point2 = std::array<float, 2>;
using Rgba = std::array<float, 4>;

struct ArtShape {
    std::vector<Point2> points;
    bool stroke = false; // false: a closed polygon, star-shaped about its points' mean
    float width = 0.0f;  // a stroke's full width
    Rgba colour{1.0f, 1.0f, 1.0f, 1.0f};
};

struct ItemArt {
    std::vector<ArtShape> shapes;
    // The smallest box holding every shape (strokes with their width): min x, min y, max x, max y.
    std::array<float, 4> Bounds() const;
};

// The size of the drawings in world units (a letter pad is 4 units across).
inline constexpr float kEyePairWidth = 0.84f;
inline constexpr float kMouthWidth = 0.56f;

// Segments per full circle for pictures and for meshes.
inline constexpr int kPictureSegments = 96;
inline constexpr int kMeshSegments = 20;

// The eyes or mouth of a catalogue name; throws std::invalid_argument for a name with no drawing.
ItemArt EyesArt(const std::string& name, int segments);
ItemArt MouthArt(const std::string& name, int segments);
// A round, white ball of wool (tinted with the colour it stands for); 1 unit across.
ItemArt SwatchArt(int segments);
// A white hand pointing up, the top of its fingertip (outline included) at (0, 0.5); about 1
// unit tall.
ItemArt HintHandArt(int segments);

// A creature's face: the eyes above the mouth, centred on the origin, as the level's reference
// picture shows it (world units, like its parts).
inline constexpr float kFaceEyesY = 0.2f;
inline constexpr float kFaceMouthY = -0.24f;
ItemArt FaceArt(const ItemArt& eyes, const ItemArt& mouth);

// Every name EyesArt and MouthArt can draw, in the catalogue's order.
const std::vector<std::string>& EyeArtNames();
const std::vector<std::string>& MouthArtNames();

} // namespace tuft::tools
