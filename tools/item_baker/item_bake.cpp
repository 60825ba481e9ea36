// Sprites fill most of their square so a row item reads at a glance on a phone; the face texture
// keeps a wide transparent margin so the mouth sits inside whatever part of the face it covers.
#include "tools/item_baker/item_bake.h"

#include "letter_bake/letter_pictures.h"
#include "letter_bake/level_table.h"
#include "tools/item_baker/art_canvas.h"
#include "tools/item_baker/piece_mesh.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace tuft::tools {
namespace {

constexpr float kSpriteFill = 0.9f;
constexpr float kFaceTextureFill = 0.7f;

std::vector<std::uint8_t> Picture(const ItemArt& art, int size, const ArtPlacement& placement) {
    ArtCanvas canvas(size, size);
    canvas.Paint(art, placement);
    return EncodePng(canvas.Rgba8(), size, size);
}

// One scale for a whole row, so its items keep their sizes relative to each other (a small
// round "oh" stays smaller than a wide grin): the scale at which the row's largest extent fits.
float RowScale(const std::vector<ItemArt>& row, int size, float fill) {
    float scale = std::numeric_limits<float>::infinity();
    for (const ItemArt& art : row) {
        scale = std::min(scale, FitScale(art.Bounds(), size, size, fill));
    }
    return scale;
}

class Writer {
public:
    explicit Writer(std::filesystem::path root) : m_root(std::move(root)) {}

    void Bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        Text(path, std::string(bytes.begin(), bytes.end()));
    }
    void Text(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((m_root / path).parent_path());
        WriteFileAtomically(m_root / path, text);
        m_written.push_back(path);
    }
    std::vector<std::string> Written() && { return std::move(m_written); }

private:
    std::filesystem::path m_root;
    std::vector<std::string> m_written;
};

} // namespace

std::vector<std::uint8_t> ItemSpritePng(const ItemArt& art, float pixelsPerUnit) {
    return Picture(art, kItemSpriteSize,
                   CentreArt(art, kItemSpriteSize, kItemSpriteSize, pixelsPerUnit));
}

std::vector<std::uint8_t> FaceTexturePng(const ItemArt& mouth, float pixelsPerUnit) {
    return Picture(mouth, kFaceTextureSize,
                   CentreArt(mouth, kFaceTextureSize, kFaceTextureSize, pixelsPerUnit));
}

std::vector<std::string> BakeItems(const ItemCatalogue& catalogue,
                                   const std::filesystem::path& contentRoot) {
    // Every drawing is made before anything is written, so an unknown name writes nothing.
    std::vector<ItemArt> eyes;
    std::vector<ItemArt> mouths;
    std::vector<ItemArt> eyePieces;
    std::vector<ItemArt> mouthPieces;
    for (const std::string& name : catalogue.eyes) {
        eyes.push_back(EyesArt(name, kPictureSegments));
        eyePieces.push_back(EyesArt(name, kMeshSegments));
    }
    for (const std::string& name : catalogue.mouths) {
        mouths.push_back(MouthArt(name, kPictureSegments));
        mouthPieces.push_back(MouthArt(name, kMeshSegments));
    }

    const float eyeScale = RowScale(eyes, kItemSpriteSize, kSpriteFill);
    const float mouthScale = RowScale(mouths, kItemSpriteSize, kSpriteFill);
    const float textureScale = RowScale(mouths, kFaceTextureSize, kFaceTextureFill);

    Writer out(contentRoot);
    const ItemArt swatch = SwatchArt(kPictureSegments);
    out.Bytes("sprites/items/swatch.png",
              ItemSpritePng(swatch, FitScale(swatch.Bounds(), kItemSpriteSize, kItemSpriteSize,
                                             kSpriteFill)));
    for (std::size_t i = 0; i < eyes.size(); ++i) {
        out.Bytes("sprites/items/eye_" + std::to_string(i) + ".png",
                  ItemSpritePng(eyes[i], eyeScale));
    }
    for (std::size_t i = 0; i < mouths.size(); ++i) {
        out.Bytes("sprites/items/mouth_" + std::to_string(i) + ".png",
                  ItemSpritePng(mouths[i], mouthScale));
    }

    const ItemArt handArt = HintHandArt(kPictureSegments);
    const ArtPlacement hand = FitArt(handArt, kItemSpriteSize, kItemSpriteSize, kSpriteFill);
    out.Bytes("sprites/ui/hint_hand.png", Picture(handArt, kItemSpriteSize, hand));
    // The fingertip, (0, 0.5) in the drawing, as the sprite's pivot (from the bottom left).
    const float size = static_cast<float>(kItemSpriteSize);
    const auto rounded = [](float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; };
    const OrderedJson handSettings = {
        {"pivot",
         {rounded(hand.origin[0] / size),
          rounded(1.0f - (hand.origin[1] - 0.5f * hand.pixelsPerUnit) / size)}}};
    out.Text("sprites/ui/hint_hand.png.json", handSettings.dump(2) + "\n");

    const OrderedJson faceSettings = {{"wrap", "Clamp"}};
    for (std::size_t i = 0; i < mouths.size(); ++i) {
        const std::string path = "textures/faces/mouth_" + std::to_string(i) + ".png";
        out.Bytes(path, FaceTexturePng(mouths[i], textureScale));
        out.Text(path + ".json", faceSettings.dump(2) + "\n");
    }

    for (std::size_t i = 0; i < eyePieces.size(); ++i) {
        const std::string name = "eye_" + std::to_string(i);
        out.Text("meshes/pieces/" + name + ".gltf",
                 WritePieceGltf(name, BuildPieceMesh(eyePieces[i])));
    }
    for (std::size_t i = 0; i < mouthPieces.size(); ++i) {
        const std::string name = "mouth_" + std::to_string(i);
        out.Text("meshes/pieces/" + name + ".gltf",
                 WritePieceGltf(name, BuildPieceMesh(mouthPieces[i])));
    }
    return std::move(out).Written();
}

} // namespace tuft::tools
