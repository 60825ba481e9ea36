// The tufts are seeded by the letter alone, so a letter baked for another level keeps its pad.
#include "tools/letter_baker/letter_bake.h"

#include "tools/letter_baker/gltf_writer.h"
#include "tools/letter_baker/glyph_field.h"
#include "tools/letter_baker/letter_pictures.h"
#include "tools/letter_baker/letter_surface.h"
#include "tools/letter_baker/level_choice.h"

#include <stdexcept>

namespace tuft::tools {
namespace {

// Built from the whole range, so zero bytes inside a mesh buffer or a PNG do not end the data
// early.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    WriteFileAtomically(path, std::string(bytes.begin(), bytes.end()));
}

// The .bin first: a .gltf on disk always finds the buffer it names.
void WriteSurface(const std::filesystem::path& gltf, const SurfaceMeshView& mesh) {
    std::filesystem::path bin = gltf;
    bin.replace_extension(".bin");
    // The writer gets the bare file name, so the text does not depend on where the content folder
    // lies.
    const SurfaceGltf written = WriteSurfaceGltf(mesh, bin.filename().string());
    WriteBytes(bin, written.buffer);
    WriteFileAtomically(gltf, written.text);
}

// The range picks the sequence length, and each byte after the lead carries six bits. U+0416 takes
// two: 0x416 >> 6 is 0x10, giving 0xD0, and the low bits 0x16 give 0x96.
std::string Utf8(std::uint32_t codepoint) {
    std::string out;
    if (codepoint < 0x80) {
        out += static_cast<char>(codepoint);
    } else if (codepoint < 0x800) {
        out += static_cast<char>(0xC0 | (codepoint >> 6));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codepoint >> 12));
        out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codepoint >> 18));
        out += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    }
    return out;
}

} // namespace

// 256 pixels over a side of 4 units give 64. BakeLetter rasterises at the default size and builds
// with the default shape; if it passes another of either, this must follow.
float OutlinePixelsPerUnit() {
    return static_cast<float>(kGlyphFieldSize) / SurfaceShape{}.side;
}

std::uint32_t ParseLetter(const std::string& text) {
    if (text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+') {
        std::size_t used = 0;
        unsigned long value = 0;
        try {
            value = std::stoul(text.substr(2), &used, 16);
        } catch (const std::exception&) {
            used = 0;
        }
        // All the digits must be used: "U+41" gives 0x41, while "U+4G" stops after one. Text that
        // stoul throws on leaves 0, which never equals the length here.
        if (used == text.size() - 2 && value > 0 && value <= 0x10FFFF) {
            return static_cast<std::uint32_t>(value);
        }
    } else if (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text[0]);
        // The lead byte's high bits tell the length, and 0 marks a byte that cannot start a
        // character. The size test below then refuses both that and a second character.
        const std::size_t length = lead < 0x80         ? 1
                                   : (lead >> 5) == 6  ? 2
                                   : (lead >> 4) == 14 ? 3
                                   : (lead >> 3) == 30 ? 4
                                                       : 0;
        if (length == text.size()) {
            // The mask strips the length marker: 0xD0 & 0x1F leaves 0x10, and a following 0x96
            // adds its low six bits to make 0x416.
            std::uint32_t value = length == 1 ? lead : lead & (0x7Fu >> length);
            bool valid = length != 0;
            for (std::size_t i = 1; i < length; ++i) {
                const auto next = static_cast<unsigned char>(text[i]);
                valid = valid && (next >> 6) == 2;
                value = (value << 6) | (next & 0x3Fu);
            }
            // Control characters and the space are refused here; the U+ form above refuses zero
            // alone at the low end.
            if (valid && value > 0x20) {
                return value;
            }
        }
    }
    throw std::invalid_argument("a letter is one character or U+XXXX, got \"" + text + "\"");
}

BakeSummary BakeLetter(const BakeRequest& request) {
    if (request.level < 0) {
        throw std::invalid_argument("level must not be negative");
    }
    const ItemCatalogue catalogue = ReadItemCatalogue(
        request.catalogueFile.empty() ? request.contentRoot / "items/catalogue.json"
                                      : request.catalogueFile);
    const GlyphField field =
        RasteriseGlyph(ReadFontFile(request.fontPath.string()), request.codepoint);
    int gridSize = request.dense ? DenseGridSize(field) : kNormalGridSize;
    // Widened before the shift, since a codepoint above 0xFFF would lose its top bits in 32. 'A'
    // (0x41) gives 0x7f4a7c15 ^ 0x04100000 = 0x7b5a7c15.
    const std::uint64_t seed = 0x7f4a7c15u ^ (std::uint64_t{request.codepoint} << 20);
    LetterSurfaces surfaces = BuildLetterSurfaces(field, gridSize, seed);
    // A letter vertex whose pushed height happens to equal its tuft is not listed; grow on.
    while (request.dense && surfaces.listed.size() < kDenseListedMinimum) {
        // The seed stays the same, so a retry samples the same tufts more finely. The size reached
        // goes into the summary.
        surfaces = BuildLetterSurfaces(field, ++gridSize, seed);
    }
    // A normal bake of a very thin glyph can end here, before any folder or file is made;
    // DenseGridSize makes the same refusal for a dense one.
    if (surfaces.listed.empty()) {
        throw std::runtime_error("the glyph covers no vertex of the pad");
    }

    BakeSummary summary;
    summary.files = LevelFilesFor(request.codepoint, request.dense);
    summary.gridSize = gridSize;
    summary.vertexCount = surfaces.start.size();
    summary.listedCount = surfaces.listed.size();

    const std::filesystem::path& root = request.contentRoot;
    std::filesystem::create_directories(root / "meshes/letters");
    std::filesystem::create_directories(root / "sprites/letters");
    std::filesystem::create_directories(root / "levels/letters");
    // The suffix gives a dense bake its own record, so it does not overwrite the normal one.
    const std::string stem = LetterStem(request.codepoint) + (request.dense ? "_dense" : "");
    WriteSurface(
        root / summary.files.startMesh,
        {stem + "_start", surfaces.start, surfaces.startNormals, surfaces.uvs, surfaces.triangles});
    WriteSurface(root / summary.files.targetMesh,
                 {stem + "_target", surfaces.target, surfaces.targetNormals, surfaces.uvs,
                  surfaces.triangles});

    // The same indices pick the art and colour of the reference picture and go into the record, so
    // the two agree.
    const LevelChoice choice = ChooseForLevel(catalogue, request.level);
    const ItemArt face = FaceArt(
        EyesArt(catalogue.eyes[static_cast<std::size_t>(choice.eye)], kPictureSegments),
        MouthArt(catalogue.mouths[static_cast<std::size_t>(choice.mouth)], kPictureSegments));
    WriteBytes(root / summary.files.outline, OutlinePng(field));
    const OrderedJson spriteSettings = {{"pixelsPerUnit", OutlinePixelsPerUnit()}};
    WriteFileAtomically(root / (summary.files.outline + ".json"), spriteSettings.dump(2) + "\n");
    WriteBytes(root / summary.files.reference,
               ReferencePng(field,
                            catalogue.colours[static_cast<std::size_t>(choice.colour)].Bytes(),
                            face));

    const OrderedJson record = {{"level", request.level},
                                {"letter", Utf8(request.codepoint)},
                                {"record", LevelRecord(summary.files, choice.colour, choice.eye,
                                                       choice.mouth, surfaces.listed)}};
    // The record is written last, so a bake that throws on a mesh or picture leaves no new one
    // behind.
    summary.recordFile = root / "levels/letters" / (stem + ".json");
    WriteFileAtomically(summary.recordFile, record.dump(2) + "\n");
    return summary;
}

} // namespace tuft::tools
