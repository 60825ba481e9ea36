// The tufts are seeded by the letter alone, so a letter baked for another level keeps its pad.
#include "letter_bake/letter_bake.h"

#include "letter_bake/gltf_writer.h"
#include "letter_bake/glyph_field.h"
#include "letter_bake/letter_pictures.h"
#include "letter_bake/letter_surface.h"
#include "letter_bake/level_choice.h"
#include "letter_bake/utf8.h"

#include <stdexcept>

namespace tuft::tools {
namespace {

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // The string serves as a plain byte container; building it from a range keeps zero bytes
    // instead of stopping at the first.
    WriteFileAtomically(path, std::string(bytes.begin(), bytes.end()));
}

// The .bin first: a .gltf on disk always finds the buffer it names.
void WriteSurface(const std::filesystem::path& root, const std::string& gltf,
                  const SurfaceGltf& surface) {
    WriteBytes(root / BufferPath(gltf), surface.buffer);
    WriteFileAtomically(root / gltf, surface.text);
}

} // namespace

std::string BufferPath(const std::string& gltfPath) {
    // Only the extension changes, and generic_string keeps forward slashes on every platform, so
    // the path reads the same wherever the bake runs.
    std::filesystem::path bin = gltfPath;
    bin.replace_extension(".bin");
    return bin.generic_string();
}

float OutlinePixelsPerUnit() {
    // The field spans the pad's whole side, so the quotient is the sprite's scale. If the side
    // were 2 units, 256 pixels would give 128 per unit.
    return static_cast<float>(kGlyphFieldSize) / SurfaceShape{}.side;
}

std::uint32_t ParseLetter(const std::string& text) {
    // The length test lets a lone "U" through to the other branch as a letter. Text that does
    // enter this branch is never tried as UTF-8, so a bad number after "U+" ends at the throw.
    if (text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+') {
        std::size_t used = 0;
        unsigned long value = 0;
        try {
            value = std::stoul(text.substr(2), &used, 16);
        } catch (const std::exception&) {
            // The digits are known to be non-empty here, so a used count of 0 cannot match their
            // length and the text is refused.
            used = 0;
        }
        // The whole remainder must have been read: in "U+41G" the parser stops after 2 of 3
        // characters, so it is rejected instead of being taken as "A".
        if (used == text.size() - 2 && value > 0 && value <= 0x10FFFF) {
            return static_cast<std::uint32_t>(value);
        }
    } else if (const auto decoded = DecodeUtf8(text);
               decoded && decoded->size() == 1 && decoded->front() > 0x20) {
        // Exactly one codepoint above the space is accepted, which leaves out the space itself and
        // the ASCII control characters.
        return decoded->front();
    }
    throw std::invalid_argument("a letter is one character or U+XXXX, got \"" + text + "\"");
}

BakedLetter BakeLetterLevel(const LetterBakeInputs& inputs) {
    if (inputs.level < 0) {
        throw std::invalid_argument("level must not be negative");
    }
    if (inputs.catalogue == nullptr) {
        throw std::invalid_argument("a letter bakes with an item catalogue");
    }
    const ItemCatalogue& catalogue = *inputs.catalogue;
    const GlyphField field = RasteriseGlyph(inputs.font, inputs.codepoint);
    int gridSize = inputs.dense ? DenseGridSize(field) : kNormalGridSize;
    // Codepoints are widened to 64 bits before the shift because the highest ones would not fit in
    // 32. Different letters get different seeds: "A" (0x41) gives 0x7b5a7c15. Changing how this is
    // computed changes the pad of every letter.
    const std::uint64_t seed = 0x7f4a7c15u ^ (std::uint64_t{inputs.codepoint} << 20);
    LetterSurfaces surfaces = BuildLetterSurfaces(field, gridSize, seed);
    // A letter vertex whose pushed height happens to equal its tuft is not listed; grow on.
    while (inputs.dense && surfaces.listed.size() < kDenseListedMinimum) {
        // Each retry rebuilds everything on a grid one step finer with the same seed. The size
        // that finally passes is the one reported in the result.
        surfaces = BuildLetterSurfaces(field, ++gridSize, seed);
    }
    // A normal bake has no retry, so a glyph too thin to reach a grid vertex is caught here.
    if (surfaces.listed.empty()) {
        throw std::runtime_error("the glyph covers no vertex of the pad");
    }

    BakedLetter baked;
    baked.codepoint = inputs.codepoint;
    baked.level = inputs.level;
    // The start mesh path alone decides whether the caller's paths are used, so a caller who sets
    // it must fill in the other paths too.
    baked.files = inputs.files.startMesh.empty() ? LevelFilesFor(inputs.codepoint, inputs.dense)
                                                 : inputs.files;
    baked.gridSize = gridSize;
    baked.vertexCount = surfaces.start.size();
    const std::string stem = !inputs.stem.empty()
                                 ? inputs.stem
                                 : LetterStem(inputs.codepoint) + (inputs.dense ? "_dense" : "");
    // Only the file name goes into the document, because its URI is relative to the .gltf beside
    // it: "meshes/letters/a_start.gltf" names "a_start.bin".
    auto bufferName = [](const std::string& gltf) {
        return std::filesystem::path(BufferPath(gltf)).filename().string();
    };
    // Start and target are written with the same texture coordinates and triangles, so a vertex
    // index means the same vertex in both meshes.
    baked.start = WriteSurfaceGltf(
        {stem + "_start", surfaces.start, surfaces.startNormals, surfaces.uvs, surfaces.triangles},
        bufferName(baked.files.startMesh));
    baked.target = WriteSurfaceGltf({stem + "_target", surfaces.target, surfaces.targetNormals,
                                     surfaces.uvs, surfaces.triangles},
                                    bufferName(baked.files.targetMesh));

    // The choice holds positions in the catalogue's lists. The same positions go into the record
    // below, so the picture and the record agree on colour, eyes and mouth.
    const LevelChoice choice = ChooseForLevel(catalogue, inputs.level);
    const ItemArt face = FaceArt(
        EyesArt(catalogue.eyes[static_cast<std::size_t>(choice.eye)], kPictureSegments),
        MouthArt(catalogue.mouths[static_cast<std::size_t>(choice.mouth)], kPictureSegments));
    baked.outline = OutlinePng(field);
    const OrderedJson spriteSettings = {{"pixelsPerUnit", OutlinePixelsPerUnit()}};
    baked.outlineSettings = spriteSettings.dump(2) + "\n";
    baked.reference = ReferencePng(
        field, catalogue.colours[static_cast<std::size_t>(choice.colour)].Bytes(), face);
    baked.record = {{"level", inputs.level},
                    {"letter", Utf8(inputs.codepoint)},
                    {"record", LevelRecord(baked.files, choice.colour, choice.eye, choice.mouth,
                                           surfaces.listed)}};
    baked.recordText = baked.record.dump(2) + "\n";
    // Moved last, because the record above still reads the list.
    baked.listed = std::move(surfaces.listed);
    return baked;
}

std::filesystem::path WriteBakedLetter(const BakedLetter& baked,
                                       const std::filesystem::path& contentRoot) {
    const LevelFiles& files = baked.files;
    // The folders must exist before any write. The buffers and the outline's settings lie beside
    // files listed here, so they need no entry of their own.
    for (const std::string& file :
         {files.startMesh, files.targetMesh, files.outline, files.reference}) {
        std::filesystem::create_directories((contentRoot / file).parent_path());
    }
    WriteSurface(contentRoot, files.startMesh, baked.start);
    WriteSurface(contentRoot, files.targetMesh, baked.target);
    WriteBytes(contentRoot / files.outline, baked.outline);
    WriteFileAtomically(contentRoot / (files.outline + ".json"), baked.outlineSettings);
    WriteBytes(contentRoot / files.reference, baked.reference);
    // The record is named after the start mesh's stem: "meshes/letters/a_start.gltf" -> "a".
    std::string stem = std::filesystem::path(files.startMesh).stem().string();
    // Six characters are cut off by length without looking at them, so the start mesh's name has
    // to end in "_start" for the record to get the right name.
    stem = stem.substr(0, stem.size() - std::string("_start").size());
    const std::filesystem::path record = contentRoot / "levels/letters" / (stem + ".json");
    std::filesystem::create_directories(record.parent_path());
    // The record is written after the meshes and pictures, so if one of those writes throws, no
    // new record appears for an incomplete set.
    WriteFileAtomically(record, baked.recordText);
    return record;
}

BakeSummary BakeLetter(const BakeRequest& request) {
    // Tested here as well as in BakeLetterLevel, so a bad request fails before the catalogue and
    // font are read.
    if (request.level < 0) {
        throw std::invalid_argument("level must not be negative");
    }
    const ItemCatalogue catalogue = ReadItemCatalogue(
        request.catalogueFile.empty() ? request.contentRoot / "items/catalogue.json"
                                      : request.catalogueFile);
    const std::vector<std::uint8_t> font = ReadFontFile(request.fontPath.string());
    LetterBakeInputs inputs;
    // The inputs only view the font and point at the catalogue, so both locals must stay alive
    // until the bake returns.
    inputs.font = font;
    inputs.catalogue = &catalogue;
    inputs.codepoint = request.codepoint;
    inputs.level = request.level;
    inputs.dense = request.dense;
    const BakedLetter baked = BakeLetterLevel(inputs);

    BakeSummary summary;
    summary.files = baked.files;
    summary.gridSize = baked.gridSize;
    summary.vertexCount = baked.vertexCount;
    summary.listedCount = baked.listed.size();
    // Writing starts only once the whole bake has succeeded in memory; a missing glyph throws
    // earlier and leaves the content folder as it was.
    summary.recordFile = WriteBakedLetter(baked, request.contentRoot);
    return summary;
}

} // namespace tuft::tools
