// The content fixture and the glTF and PNG makers.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include "content_fixture.h"

#include <cstring>
#include <fstream>
#include <stb_image_write.h>

namespace platform::testing {
namespace {

// Builds what the content tests run on: a prepared engine over a scratch folder, and binary model
// and image files made in memory. PrepareEngine registers the test types, and the fixture's
// constructor then attaches the log and points the library at the folder that Write fills.
// MakeTestGltf lays out one byte buffer through Append and packs the same bytes and JSON in
// several forms with Base64 and Replace. MakePng gathers an encoder's output into a byte vector.
template <class T>
void Append(Bytes& buffer, const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    // The value's memory is copied as it stands, with no alignment or padding added, so the order
    // of the calls alone decides the offsets. A float[3] adds 12 bytes.
    buffer.insert(buffer.end(), bytes, bytes + sizeof(T));
}

std::string Base64(const Bytes& bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes become 24 bits and then four digits; bytes past the end count as zero here
        // and turn into '=' below. A lone byte 255 gives the digits 63 and 48 and then two pads,
        // "/w==".
        const std::uint32_t chunk = (std::uint32_t{bytes[i]} << 16) |
                                    (i + 1 < bytes.size() ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                    (i + 2 < bytes.size() ? std::uint32_t{bytes[i + 2]} : 0);
        text.push_back(kDigits[(chunk >> 18) & 63]);
        text.push_back(kDigits[(chunk >> 12) & 63]);
        text.push_back(i + 1 < bytes.size() ? kDigits[(chunk >> 6) & 63] : '=');
        text.push_back(i + 2 < bytes.size() ? kDigits[chunk & 63] : '=');
    }
    return text;
}

std::string Replace(std::string text, std::string_view what, const std::string& with) {
    // The text must contain `what`: if find returns npos, replace throws std::out_of_range. Only
    // the first occurrence is replaced.
    text.replace(text.find(what), what.size(), with);
    return text;
}

} // namespace

void PrepareEngine(Engine& engine) {
    engine.SetConsoleLogging(false);
    engine.Scripts().Register<Pointer>();
    engine.Scripts().Register<AssetHolder>();
    // Documents name their data asset type by a string, so a type has to be registered before a
    // file naming it is loaded. BonusLevelData needs its own entry although it derives from
    // LevelData.
    DataAssetRegistry& types = ContentLibrary::Of(engine).DataAssetTypes();
    types.Register<GameConfig>();
    types.Register<LevelData>();
    types.Register<BonusLevelData>();
}

ContentTest::ContentTest() {
    PrepareEngine(engine);
    engine.GetLogger().AddSink(&log);
    Library().SetRoot(Root());
}

void ContentTest::Write(const std::string& path, std::string_view text) const {
    // An ofstream does not create missing folders, so they come first. Truncating lets a test
    // write the same path again for each of its cases.
    std::filesystem::create_directories((Root() / path).parent_path());
    std::ofstream(Root() / path, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

void ContentTest::Write(const std::string& path, const Bytes& bytes) const {
    // The length comes from the vector, so zero bytes inside binary data do not end the text
    // early.
    Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

TestGltf MakeTestGltf() {
    // The order and sizes of these appends must match the byte offsets in the JSON below:
    // positions end at 48, normals at 96, texture coordinates at 128, colours at 192.
    Bytes buffer;
    // Mesh 0: a unit quad in the glTF's xy plane facing +z, wound counter-clockwise.
    const float positions[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float colors[4][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.5f}};
    const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    for (const auto& p : positions) {
        Append(buffer, p);
    }
    for (int i = 0; i < 4; ++i) {
        Append(buffer, std::array<float, 3>{0, 0, 1});
    }
    for (const auto& t : uv) {
        Append(buffer, t);
    }
    for (const auto& c : colors) {
        Append(buffer, c);
    }
    Append(buffer, indices); // ends at 216
    // Mesh 1: a triangle with byte colours and short indices.
    const float triangle[3][3] = {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    // The accessor for these is normalised, so the last alpha of 51 reads as 51 / 255 = 0.2.
    const std::uint8_t byteColors[3][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 51}};
    const std::uint16_t shortIndices[3] = {0, 1, 2};
    Append(buffer, triangle);     // 216..252
    Append(buffer, byteColors);   // 252..264
    Append(buffer, shortIndices); // 264..270
    // The data ends at 270; two zero bytes bring it to 272, the byteLength in the JSON and a
    // multiple of four as a .glb chunk needs.
    buffer.resize(272, 0);

    std::string json = R"({
  "asset": {"version": "2.0"},
  "buffers": [{"byteLength": 272, "uri": "$URI"}],
  "bufferViews": [
    {"buffer": 0, "byteOffset": 0, "byteLength": 48},
    {"buffer": 0, "byteOffset": 48, "byteLength": 48},
    {"buffer": 0, "byteOffset": 96, "byteLength": 32},
    {"buffer": 0, "byteOffset": 128, "byteLength": 64},
    {"buffer": 0, "byteOffset": 192, "byteLength": 24},
    {"buffer": 0, "byteOffset": 216, "byteLength": 36},
    {"buffer": 0, "byteOffset": 252, "byteLength": 12},
    {"buffer": 0, "byteOffset": 264, "byteLength": 6}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3",
     "min": [0, 0, 0], "max": [1, 1, 0]},
    {"bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC3"},
    {"bufferView": 2, "componentType": 5126, "count": 4, "type": "VEC2"},
    {"bufferView": 3, "componentType": 5126, "count": 4, "type": "VEC4"},
    {"bufferView": 4, "componentType": 5125, "count": 6, "type": "SCALAR"},
    {"bufferView": 5, "componentType": 5126, "count": 3, "type": "VEC3",
     "min": [0, 0, 0], "max": [0, 1, 1]},
    {"bufferView": 6, "componentType": 5121, "normalized": true, "count": 3, "type": "VEC4"},
    {"bufferView": 7, "componentType": 5123, "count": 3, "type": "SCALAR"}],
  "meshes": [
    {"name": "Quad", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1,
      "TEXCOORD_0": 2, "COLOR_0": 3}, "indices": 4}]},
    {"primitives": [{"attributes": {"POSITION": 5, "COLOR_0": 6}, "indices": 7, "mode": 4}]}]
})";

    TestGltf model;
    model.jsonTemplate = json;
    model.buffer = buffer;
    model.embedded =
        Replace(json, "$URI", "data:application/octet-stream;base64," + Base64(buffer));
    model.external = Replace(json, "$URI", "buffers/quad.bin");

    // .glb: header, the JSON chunk (without a buffer URI, padded with spaces), the BIN chunk.
    std::string glbJson = Replace(json, R"(, "uri": "$URI")", "");
    // Chunks of a .glb must be a multiple of four bytes long. Trailing spaces are harmless to a
    // JSON parser, and the chunk length written below includes them.
    while (glbJson.size() % 4 != 0) {
        glbJson.push_back(' ');
    }
    Bytes& glb = model.binary;
    Append(glb, std::uint32_t{0x46546C67}); // "glTF"
    Append(glb, std::uint32_t{2});
    // The total covers the 12-byte header, an 8-byte header for each of the two chunks and both
    // contents: 300 bytes plus the padded JSON with this buffer.
    Append(glb, static_cast<std::uint32_t>(12 + 8 + glbJson.size() + 8 + buffer.size()));
    Append(glb, static_cast<std::uint32_t>(glbJson.size()));
    Append(glb, std::uint32_t{0x4E4F534A}); // "JSON"
    glb.insert(glb.end(), glbJson.begin(), glbJson.end());
    Append(glb, static_cast<std::uint32_t>(buffer.size()));
    Append(glb, std::uint32_t{0x004E4942}); // "BIN"
    glb.insert(glb.end(), buffer.begin(), buffer.end());
    return model;
}

Bytes MakePng(int width, int height, const std::vector<std::uint8_t>& rgbaTopRowFirst) {
    Bytes png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto& out = *static_cast<Bytes*>(context);
            const auto* bytes = static_cast<const unsigned char*>(data);
            // Appending keeps the result right even if the encoder hands over its output in
            // pieces.
            out.insert(out.end(), bytes, bytes + size);
        },
        &png, width, height, 4, rgbaTopRowFirst.data(), width * 4);
    return png;
}

} // namespace platform::testing
