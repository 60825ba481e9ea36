// Assets by path: glTF meshes in each packaging, PNG textures and sprites, fonts and materials,
// loaded once and shared, and broken files refused with the file and the reason.
#include "content_fixture.h"
#include "platform/content/content_path.h"
#include "platform/content/font.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace platform::testing {
namespace {

// The font tests read this file straight from the system, outside the content folder. Where it is
// not installed the stream yields no bytes, and their size assertion stops them with the package
// to install.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Adds nothing to ContentTest but the suite name. The tests lean on its Write and Root for files,
// Library for loading, engine for what is held, and log for reported errors.
class AssetLoading : public ContentTest {};

// The expected engine form of the fixture's quad: x mirrored, v flipped, winding reversed.
void ExpectQuad(const Mesh& mesh) {
    EXPECT_EQ(mesh.Name(), "Quad");
    // Mirroring negates x alone, so a corner at (1, 1, 0) in the file is expected at (-1, 1, 0).
    EXPECT_EQ(mesh.Vertices(), (std::vector<Vec3>{{0, 0, 0}, {-1, 0, 0}, {-1, 1, 0}, {0, 1, 0}}));
    // Mirroring one axis turns every face over, so the last two indices of a triangle are swapped
    // to turn it back: 0, 1, 2 becomes 0, 2, 1 and 0, 2, 3 becomes 0, 3, 2.
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 2, 1, 0, 3, 2}));
    // The flip is v = 1 - v, so (0, 0) in the file becomes (0, 1) here while u stays as it was.
    EXPECT_EQ(mesh.Uv(), (std::vector<Vec2>{{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
    EXPECT_EQ(mesh.Normals(), std::vector<Vec3>(4, Vec3(0, 0, 1)));
    EXPECT_EQ(mesh.Colors(),
              (std::vector<Rgba>{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.5f}}));
    // Front faces still face their normals: the engine's face normal is Cross(b - a, c - a).
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    // Worked through for the first triangle 0, 2, 1: the edges are (-1, 1, 0) and (-1, 0, 0),
    // whose cross product is (0, 0, 1), the same as the stored normals. With the winding left as
    // in the file it would be (0, 0, -1).
    EXPECT_EQ(Vec3::Cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]).Normalized(), Vec3(0, 0, 1));
    // The bounds must come from the mirrored positions; taken from the file's own x they would run
    // from 0 to 1 instead of -1 to 0.
    EXPECT_EQ(mesh.GetBounds().Min(), Vec3(-1, 0, 0));
    EXPECT_EQ(mesh.GetBounds().Max(), Vec3(0, 1, 0));
}

TEST_F(AssetLoading, GltfMeshesLoadFromEveryPackagingWithTheirAttributes) {
    const TestGltf model = MakeTestGltf();
    Write("meshes/embedded.gltf", model.embedded);
    Write("meshes/external.gltf", model.external);
    // The external file names its buffer relative to its own folder, so the buffer has to lie
    // under meshes/, not under the content root.
    Write("meshes/buffers/quad.bin", model.buffer);
    Write("meshes/binary.glb", model.binary);

    for (const char* file : {"meshes/embedded.gltf", "meshes/external.gltf", "meshes/binary.glb"}) {
        SCOPED_TRACE(file);
        Mesh* quad = Library().Load<Mesh>(file);
        // The assertion must stop the test here because the pointer is used next; the last log
        // entry says why the load failed.
        ASSERT_NE(quad, nullptr) << (log.Entries().empty() ? "" : log.Entries().back().text);
        EXPECT_EQ(quad->Path(), file);
        ExpectQuad(*quad);
        // The bare path and "#mesh0" are two names for one object. Comparing pointers shows that
        // the second request shares the loaded mesh instead of building another.
        EXPECT_EQ(Library().Load<Mesh>(std::string(file) + "#mesh0"), quad);

        Mesh* triangle = Library().Load<Mesh>(std::string(file) + "#mesh1");
        ASSERT_NE(triangle, nullptr);
        EXPECT_EQ(triangle->Path(), std::string(file) + "#mesh1");
        // The name is built from the file's stem and the mesh's index, so the second mesh of
        // meshes/embedded.gltf is "embedded_1".
        EXPECT_EQ(triangle->Name(), StemOf(file) + "_1") << "an unnamed mesh after the first";
        // All three corners have x = 0, so mirroring leaves them unchanged and the reversed
        // winding in the indices is the visible sign of the conversion.
        EXPECT_EQ(triangle->Vertices(), (std::vector<Vec3>{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}));
        EXPECT_EQ(triangle->Triangles(), (std::vector<int>{0, 2, 1}));
        // Attributes the file does not give stay empty; they are not filled with defaults or
        // computed from the faces.
        EXPECT_TRUE(triangle->Uv().empty() && triangle->Normals().empty());
        EXPECT_EQ(triangle->Colors(),
                  (std::vector<Rgba>{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0.2f}}));
    }
    // Three files with two meshes each make 6. The extra requests through "#mesh0" must not raise
    // the count.
    EXPECT_EQ(engine.Assets().All<Mesh>().size(), 6u) << "each file once, two meshes each";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A .gltf with its buffer beside it is named at once and read when first used, ahead of use
// when asked, or whole by LoadFile; every way ends with the same data as a file read at once.
TEST_F(AssetLoading, MeshesWithSeparateBuffersAreReadOnFirstUse) {
    const TestGltf model = MakeTestGltf();
    Write("meshes/buffers/quad.bin", model.buffer);
    for (const char* way : {"first use", "prefetch", "LoadFile"}) {
        SCOPED_TRACE(way);
        // The first letter of the way gives the file name: meshes/f.gltf, meshes/p.gltf and
        // meshes/L.gltf. The library lives through all three passes, so each needs a path it has
        // not loaded yet to start from a pending mesh.
        const std::string file = std::string("meshes/") + way[0] + ".gltf";
        Write(file, model.external);
        Mesh* quad = Library().Load<Mesh>(file);
        Mesh* triangle = Library().Load<Mesh>(file + "#mesh1");
        ASSERT_TRUE(quad != nullptr && triangle != nullptr);
        // This has to be checked before any vertex data is asked for, since asking is what
        // triggers the read.
        EXPECT_TRUE(quad->IsPending() && triangle->IsPending());
        // Names come from the .gltf itself, so reading them leaves the meshes pending, as the list
        // of pending files below confirms.
        EXPECT_EQ(quad->Name(), "Quad");
        EXPECT_EQ(triangle->Name(), StemOf(file) + "_1");
        // Two meshes are pending but the list holds one entry, because it counts files and not
        // meshes.
        EXPECT_EQ(Library().PendingMeshFiles(), std::vector<std::string>{file});
        // The comparison goes through std::string because comparing two const char pointers would
        // compare addresses, not text.
        if (way == std::string("prefetch")) {
            // The mesh is not asserted to be ready straight after this call, as it is after
            // LoadFile. What is required is that the data is right once used.
            quad->Prefetch();
        } else if (way == std::string("LoadFile")) {
            EXPECT_TRUE(Library().LoadFile(file).Ok());
            EXPECT_FALSE(quad->IsPending());
        }
        // For "first use" no branch above ran, so the call to Vertices in here is what makes the
        // library read the buffer.
        ExpectQuad(*quad);
        // One read gave every mesh of the file its data.
        EXPECT_FALSE(triangle->IsPending());
        EXPECT_EQ(triangle->Vertices(), (std::vector<Vec3>{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}));
        EXPECT_TRUE(Library().PendingMeshFiles().empty());
        const std::vector<std::string> read = Library().ReadMeshFiles();
        // The list is searched rather than compared whole, since files read in earlier passes may
        // be in it as well.
        EXPECT_NE(std::find(read.begin(), read.end(), file), read.end());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AssetLoading, AMeshWhoseBufferBreaksBeforeItIsUsedIsLeftEmptyWithOneError) {
    const TestGltf model = MakeTestGltf();
    Write("meshes/external.gltf", model.external);
    Write("meshes/buffers/quad.bin", model.buffer);
    Mesh* quad = Library().Load<Mesh>("meshes/external.gltf");
    ASSERT_NE(quad, nullptr);
    // The buffer is cut to 8 bytes after the load has succeeded, so the failure falls on the first
    // use and not on Load, which has already handed out the pointer.
    Write("meshes/buffers/quad.bin", Bytes(model.buffer.begin(), model.buffer.begin() + 8));

    // This access triggers the read. The read fails, and the caller gets an empty list through a
    // pointer that stays valid.
    EXPECT_TRUE(quad->Vertices().empty());
    // A failed read ends the pending state too, so later accesses have nothing left to wait for
    // and the error count below stays at one.
    EXPECT_FALSE(quad->IsPending());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    // rfind with position 0 can match at the very start alone, so a result of 0 means "starts
    // with". The tests here use it wherever the tail of a message is left open.
    EXPECT_EQ(log.Entries().back().text.rfind("meshes/external.gltf: not a valid glTF file", 0), 0u)
        << log.Entries().back().text;
    // The checker's whole read reports it too.
    EXPECT_EQ(Library().LoadFile("meshes/external.gltf").error, log.Entries().back().text);
}

TEST_F(AssetLoading, BrokenGltfFilesAreRefusedWithTheFileAndTheReason) {
    const TestGltf model = MakeTestGltf();
    // Breaks one spot of a valid file by replacing the first occurrence of a text. Each text must
    // therefore be long enough to pick out the intended place: "mode": 4 alone could hit the wrong
    // mesh, while "indices": 7 ties it to the second one. If the text is absent, the expectation
    // names it before replace throws on the bad position.
    auto with = [&](std::string what, const std::string& replacement) {
        std::string json = model.embedded;
        const std::size_t at = json.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        return json.replace(at, what.size(), replacement);
    };
    // Each case breaks one rule. Giving the triangle accessor 4, the quad's indices, brings in
    // index 3 although its 3 vertices are numbered 0 to 2. The last case is a sound file whose
    // buffer was not written in this test.
    const struct {
        std::string text;
        std::string error; // after "meshes/broken.gltf: "
    } cases[] = {
        {"{\"asset\": ", "not a valid glTF file"},
        {R"({"asset": {"version": "2.0"}})", "the file holds no mesh"},
        {with(R"("count": 6, "type": "SCALAR")", R"("count": 7, "type": "SCALAR")"),
         "mesh 0 primitive 0: indices (accessor 4): its 7 elements do not fit in its buffer view"},
        {with(R"("byteOffset": 0, "byteLength": 48})", R"("byteOffset": 250, "byteLength": 48})"),
         "mesh 0 primitive 0: POSITION (accessor 0): its buffer view lies outside its buffer"},
        {with(R"("TEXCOORD_0": 2)", R"("TEXCOORD_0": 1)"),
         "mesh 0 primitive 0: TEXCOORD_0: expected VEC2, not VEC3"},
        {with(R"("indices": 7, "mode": 4)", R"("indices": 7, "mode": 1)"),
         "mesh 1 primitive 0: only triangle lists are supported (mode 1)"},
        {with(R"("indices": 7, "mode": 4)", R"("indices": 4, "mode": 4)"),
         "mesh 1 primitive 0: index 3 is past its 3 vertices"},
        {with(R"({"POSITION": 5, )", "{"), "mesh 1 primitive 0: no POSITION attribute"},
        {model.external, "not a valid glTF file"},
    };
    for (const auto& c : cases) {
        // A new engine for each case, because all of them reuse one path and the final check
        // expects no mesh at all; leftovers from an earlier case would blur both.
        Engine fresh;
        PrepareEngine(fresh);
        ContentLibrary& library = ContentLibrary::Of(fresh);
        // The new library must be pointed at the fixture's folder, where Write puts the file.
        library.SetRoot(Root());
        Write("meshes/broken.gltf", c.text);
        const ReadResult result = library.LoadFile("meshes/broken.gltf");
        EXPECT_EQ(result.error.rfind("meshes/broken.gltf: " + c.error, 0), 0u) << result.error;
        EXPECT_TRUE(fresh.Assets().All<Mesh>().empty()) << "nothing of a broken file is kept";
    }
}

TEST_F(AssetLoading, AMissingExternalBufferNamesTheBufferFile) {
    // The buffer is left unwritten on purpose. The message starts with the .gltf that was asked
    // for, so the buffer's name is searched for inside it.
    Write("meshes/external.gltf", MakeTestGltf().external);
    const ReadResult result = Library().LoadFile("meshes/external.gltf");
    EXPECT_NE(result.error.find("meshes/buffers/quad.bin: no such file"), std::string::npos)
        << result.error;
    // Puts a path in place of the four characters "$URI". The position is found in one copy of the
    // template and used in another, which works because both copies have the same text. From
    // meshes/, the first "../" reaches the content root and the second leaves it.
    Write("meshes/escape.gltf", MakeTestGltf().jsonTemplate.replace(
                                    MakeTestGltf().jsonTemplate.find("$URI"), 4, "../../x.bin"));
    const ReadResult escape = Library().LoadFile("meshes/escape.gltf");
    // The path is refused for where it points, not because x.bin is absent.
    EXPECT_NE(escape.error.find("'../../x.bin' leaves the content folder"), std::string::npos)
        << escape.error;
}

TEST_F(AssetLoading, APngIsATextureAndASpriteWithItsPixelsBottomRowFirst) {
    // Top row red, green; bottom row blue, half-transparent white.
    Write("sprites/dots.png", MakePng(2, 2,
                                      {255, 0, 0, 255, 0, 255, 0, 255, //
                                       0, 0, 255, 255, 255, 255, 255, 128}));
    Texture2D* texture = Library().Load<Texture2D>("sprites/dots.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 2);
    // PNG stores its top row first while row 0 of the texture is the bottom one, so the third
    // pixel written, blue, is found at (0, 0) and the first, red, at (0, 1).
    EXPECT_EQ(texture->GetPixel(0, 0).ToRgba8(), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(texture->GetPixel(1, 0).ToRgba8(), (Rgba8{255, 255, 255, 128}));
    EXPECT_EQ(texture->GetPixel(0, 1).ToRgba8(), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(texture->GetPixel(1, 1).ToRgba8(), (Rgba8{0, 255, 0, 255}));

    // One image file yields two assets, and the requested type decides which of them a bare path
    // means.
    Sprite* sprite = Library().Load<Sprite>("sprites/dots.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Path(), "sprites/dots.png#sprite");
    EXPECT_EQ(sprite->GetTexture().Get(), texture);
    // Without a settings file the sprite covers the whole image, pivots at its centre and counts
    // 100 pixels to a unit.
    EXPECT_EQ(sprite->TextureRect(), (Rect{0, 0, 2, 2}));
    EXPECT_EQ(sprite->Pivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->PixelsPerUnit(), 100.0f);
    EXPECT_EQ(Library().Load<Sprite>("sprites/dots.png#sprite"), sprite);
    // Asking for the base type Texture has to find the same object as asking for Texture2D.
    EXPECT_EQ(Library().Load<Texture>("sprites/dots.png#texture"), texture);
}

TEST_F(AssetLoading, SpriteSettingsNextToTheImageShapeTheSprite) {
    Write("sprites/leaf.png", MakePng(4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 200)));
    // The settings file is named after the full image name, extension included: leaf.png.json, not
    // leaf.json.
    Write("sprites/leaf.png.json", R"({"pixelsPerUnit": 4, "pivot": [0, 1],
        "rect": [2, 0, 2, 2], "filter": "Point", "wrap": "Clamp", "readable": false})");
    Sprite* sprite = Library().Load<Sprite>("sprites/leaf.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->TextureRect(), (Rect{2, 0, 2, 2}));
    EXPECT_EQ(sprite->Pivot(), Vec2(0, 1));
    // Size is the rect divided by pixelsPerUnit: 2 / 4 = 0.5 each way. It follows the rect, not
    // the 4 by 2 image, which would give 1 by 0.5.
    EXPECT_EQ(sprite->Size(), Vec2(0.5f, 0.5f));
    const auto* texture = dynamic_cast<const Texture2D*>(sprite->GetTexture().Get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Filter(), FilterMode::Point);
    EXPECT_EQ(texture->Wrap(), WrapMode::Clamp);
    EXPECT_FALSE(texture->IsReadable());
}

TEST_F(AssetLoading, BrokenImagesAndSettingsAreRefused) {
    const Bytes png = MakePng(1, 1, {1, 2, 3, 4});
    // An empty settings text means that no settings file is written. The first two cases break the
    // image; the rest pair a good 1 by 1 image with bad settings, and the error then names the
    // image, the settings file and the field.
    const struct {
        std::string file;
        Bytes bytes;
        std::string settings;
        std::string error;
    } cases[] = {
        {"sprites/a.png", Bytes{'G', 'I', 'F', '8'}, "", "sprites/a.png: not a PNG image"},
        {"sprites/b.png", Bytes(png.begin(), png.begin() + 20), "",
         "sprites/b.png: not a readable PNG image"},
        {"sprites/c.png", png, R"({"pivot": [0, "up"]})",
         "sprites/c.png: sprites/c.png.json: pivot.y: expected a float"},
        {"sprites/d.png", png, R"({"pixelPerUnit": 3})",
         "sprites/d.png: sprites/d.png.json: pixelPerUnit: unknown field"},
        {"sprites/e.png", png, R"({"filter": "Nearest"})",
         R"(sprites/e.png: sprites/e.png.json: filter: expected "Point" or "Bilinear")"},
        {"sprites/f.png", png, R"({"rect": [0, 0, 2, 2]})",
         "sprites/f.png: sprites/f.png.json: rect: sprite 'f': its rect leaves texture"},
    };
    for (const auto& c : cases) {
        Write(c.file, c.bytes);
        if (!c.settings.empty()) {
            Write(c.file + ".json", c.settings);
        }
        const ReadResult result = Library().LoadFile(c.file);
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << result.error;
    }
    // Checked after all the cases: an image that is fine in itself is not kept either when its
    // settings are refused.
    EXPECT_TRUE(engine.Assets().All<Texture>().empty());
    EXPECT_TRUE(engine.Assets().All<Sprite>().empty());
}

TEST_F(AssetLoading, FontsAreCheckedTrueTypeFiles) {
    // The lambda is called on the spot, so the bytes can be read from a stream and still be const.
    const Bytes font = [] {
        std::ifstream in(kSystemFont, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    // Besides reporting a missing font, this keeps the fixed offsets used below, such as the first
    // 400 bytes, within the data.
    ASSERT_GT(font.size(), 1000u) << kSystemFont << " comes with fonts-dejavu-core";
    Write("fonts/body.ttf", font);
    Font* loaded = Library().Load<Font>("fonts/body.ttf");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Bytes(), font);
    EXPECT_GT(loaded->GlyphCount(), 100);

    Bytes noTables = font;
    // The count is a big-endian 16-bit number at byte 4, so it becomes at least 0xFF00, or 65,280
    // tables. At 16 bytes a record the directory alone would need over a million bytes.
    noTables[4] = 0xFF; // the table count, far beyond the file
    // The cut at 400 bytes leaves the table directory whole but not the tables it points to, hence
    // a different message from the forged count. "OTTO" is the OpenType tag for fonts with CFF
    // outlines.
    const struct {
        Bytes bytes;
        std::string error;
    } cases[] = {
        {Bytes{'a', 'b'}, "not a TrueType font: the file is too short"},
        {Bytes(font.begin(), font.begin() + 400), "not a TrueType font: table"},
        {noTables, "not a TrueType font: its table directory is cut short"},
        {Bytes{'O', 'T', 'T', 'O', 0, 0, 0, 0, 0, 0, 0, 0}, "not a TrueType font: it holds CFF"},
        {Bytes(32, 0), "not a TrueType font"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckTrueType(c.bytes).rfind(c.error, 0), 0u) << CheckTrueType(c.bytes);
    }
    // The same bytes now go through the library, which has to put the file's name in front of the
    // checker's reason.
    Write("fonts/broken.ttf", cases[1].bytes);
    EXPECT_EQ(Library().LoadFile("fonts/broken.ttf").error.rfind("fonts/broken.ttf: not a", 0), 0u);
}

// The font with `edit(font, outline)` applied to every glyph outline of at least 10 bytes (the
// outline's offset in the file).
template <class Edit>
Bytes WithEveryGlyphEdited(Bytes font, Edit edit) {
    // TrueType numbers are big-endian. Both readers look at the function's own copy of the font,
    // the one being edited.
    const auto u16 = [&](std::size_t at) -> std::size_t { return font[at] << 8 | font[at + 1]; };
    const auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
    std::size_t head = 0, loca = 0, glyf = 0, lengthOfLoca = 0;
    // The table count is at byte 4 and the 16-byte records start at byte 12. In a record the tag
    // comes first, the offset 8 bytes in and the length 12 bytes in, hence 20 and 24 for the first
    // one.
    for (std::size_t i = 0; i < u16(4); ++i) {
        const std::string tag(font.begin() + 12 + 16 * i, font.begin() + 16 + 16 * i);
        const std::size_t offset = u32(20 + 16 * i);
        if (tag == "head") {
            head = offset;
        } else if (tag == "loca") {
            loca = offset;
            lengthOfLoca = u32(24 + 16 * i);
        } else if (tag == "glyf") {
            glyf = offset;
        }
    }
    // The field at byte 50 of "head" tells how "loca" stores its offsets: zero for 16-bit entries
    // holding half the offset, otherwise 32-bit entries holding all of it.
    const bool longOffsets = u16(head + 50) != 0;
    const std::size_t entry = longOffsets ? 4 : 2;
    // A glyph runs from its own entry to the next, so entry g + 1 must lie in the table too. With
    // three 2-byte entries, 6 bytes, g reaches 1 and stops: two glyphs.
    for (std::size_t g = 0; (g + 2) * entry <= lengthOfLoca; ++g) {
        const std::size_t at = loca + g * entry;
        const std::size_t start = longOffsets ? u32(at) : 2 * u16(at);
        const std::size_t end = longOffsets ? u32(at + entry) : 2 * u16(at + entry);
        // An outline starts with a 10-byte header, the contour count and the box. Glyphs without a
        // drawing, such as a space, have equal start and end and are passed over.
        if (end - start >= 10) {
            // The edit must overwrite bytes in place. Inserting or removing any would shift the
            // outlines away from the offsets still to be read.
            edit(font, glyf + start);
        }
    }
    return font;
}

// Glyphs the rasteriser cannot draw, or not in reasonable time, are refused before it sees them:
// a box turned inside out (xMin and xMax swapped) would make it write a row of negative width; an
// outline claiming 65,000 points (the last contour's end rewritten) would take it seconds to sort.
TEST_F(AssetLoading, AFontWhoseGlyphsCannotBeDrawnIsRefused) {
    std::ifstream in(kSystemFont, std::ios::binary);
    const Bytes font(std::istreambuf_iterator<char>(in), {});
    ASSERT_GT(font.size(), 1000u) << kSystemFont << " comes with fonts-dejavu-core";
    const auto at = [](std::ptrdiff_t offset, Bytes& bytes) { return bytes.begin() + offset; };
    const Bytes inverted = WithEveryGlyphEdited(font, [&](Bytes& bytes, std::size_t outline) {
        const auto o = static_cast<std::ptrdiff_t>(outline);
        // In the outline header xMin is at byte 2 and xMax at byte 6, two bytes each, so this
        // exchanges them and leaves the y values alone.
        std::swap_ranges(at(o + 2, bytes), at(o + 4, bytes), at(o + 6, bytes));
    });
    const Bytes crowded = WithEveryGlyphEdited(font, [&](Bytes& bytes, std::size_t outline) {
        const std::size_t contours = bytes[outline] << 8 | bytes[outline + 1];
        // The count is signed in the file, so 0x8000 and above is negative and marks a composite
        // glyph, which has no list of contour ends to rewrite.
        if (contours > 0 && contours < 0x8000) {
            // The contour ends follow the 10-byte header, two bytes each. With 2 contours the last
            // one is at byte 10 + 2 * 1 = 12 of the outline.
            const std::size_t last = outline + 10 + 2 * (contours - 1);
            bytes[last] = 0xFD;
            bytes[last + 1] = 0xE8; // the last point is number 65,000
        }
    });
    // The edited fonts are held by reference to spare copying them; both outlive the table. Points
    // are numbered from 0, so a last point of 65,000 makes 65,001 of them.
    const struct {
        const Bytes& bytes;
        std::string error;
    } cases[] = {
        {inverted, "has an inverted box"},
        {crowded, "has 65001 outline points, more than the 4096 a glyph may have"},
    };
    for (const auto& c : cases) {
        const std::string error = CheckTrueType(c.bytes);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // The unedited font passes with an empty message, so the refusals above come from the edits
    // and not from the font.
    EXPECT_EQ(CheckTrueType(font), "");
}

TEST_F(AssetLoading, MaterialsReadTheirShaderValuesAndTextures) {
    // The material below refers to this image by path, so it must exist before the material is
    // loaded.
    Write("sprites/leaf.png", MakePng(1, 1, {0, 255, 0, 255}));
    Write("materials/leaf.json", R"({"shader": "Sprites/Default",
        "colors": {"_Color": [1, 0.5, 0.25, 1]}, "floats": {"_Glossiness": 0.75},
        "ints": {"_UseVP": 2}, "vectors": {"_MainTex_ST": [2, 2, 0.5, 0]},
        "textures": {"_MainTex": {"asset": "sprites/leaf.png"}},
        "colorArrays": {"_Stops": [[1, 1, 1, 1], [0, 0, 0, 1]]}, "floatArrays": {"_W": [0.5]}})");
    Material* material = Library().Load<Material>("materials/leaf.json");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetShader()->Name(), "Sprites/Default");
    EXPECT_EQ(material->MainColor(), Rgba(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(material->GetFloat("_Glossiness"), 0.75f);
    EXPECT_EQ(material->GetInt("_UseVP"), 2);
    // The first two numbers of _MainTex_ST are the scale, the last two the offset; here the scale
    // is checked.
    EXPECT_EQ(material->MainTextureScale(), Vec2(2, 2));
    // The material and a direct request must share one texture object, not hold two copies of the
    // same image.
    EXPECT_EQ(material->MainTexture().Get(), Library().Load<Texture>("sprites/leaf.png"));
    EXPECT_EQ(material->GetColorArray("_Stops").size(), 2u);
    EXPECT_EQ(material->GetFloatArray("_W"), std::vector<float>{0.5f});

    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {R"({"colors": {}})", "materials/bad.json: shader: missing"},
        {R"({"shader": "S", "colors": {"_Color": [1, 0, 0]}})",
         "materials/bad.json: colors._Color: expected [r, g, b, a]"},
        {R"({"shader": "S", "textures": {"_MainTex": {"asset": "sprites/none.png"}}})",
         "materials/bad.json: textures._MainTex: sprites/none.png: no such file"},
        {R"({"shader": "S", "colours": {}})", "materials/bad.json: unknown key 'colours'"},
    };
    // The cases share one path, so each gets a new engine and library. The errors are compared
    // whole, so the location inside the document, such as textures._MainTex, is part of what is
    // fixed.
    for (const auto& c : cases) {
        Engine fresh;
        PrepareEngine(fresh);
        ContentLibrary::Of(fresh).SetRoot(Root());
        Write("materials/bad.json", c.text);
        EXPECT_EQ(ContentLibrary::Of(fresh).LoadFile("materials/bad.json").error, c.error);
    }
}

TEST_F(AssetLoading, RequestsThatNameNothingUsableAreRefusedWithTheReason) {
    Write("meshes/quad.gltf", MakeTestGltf().embedded);
    Write("scenes/game.json", R"({"nodes": []})");
    Write("notes.txt", "hello");
    // Every request asks for a Sprite. The cases cover a missing file, paths out of the folder, a
    // missing part of a file, an asset of another type and files that hold no asset.
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {"meshes/none.gltf", "meshes/none.gltf: no such file"},
        {"../outside.gltf", "'../outside.gltf' is not a path inside the content folder"},
        {"/etc/passwd", "'/etc/passwd' is not a path inside the content folder"},
        {"meshes/quad.gltf#mesh9", "meshes/quad.gltf#mesh9: the file holds no asset 'mesh9'"},
        {"meshes/quad.gltf", "meshes/quad.gltf: names Quad (Mesh), not a Sprite"},
        {"scenes/game.json", "scenes/game.json: a scene document, not an asset"},
        {"notes.txt", "notes.txt: not a kind of file the content holds"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The predicate tests the actual type of the asset, and the name "Sprite" is what the
        // message shows. On refusal the result is null and the reason comes back through error.
        EXPECT_EQ(Library().FindAsset(
                      c.path, "Sprite",
                      [](const Asset& a) { return dynamic_cast<const Sprite*>(&a) != nullptr; },
                      error),
                  nullptr);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    // This library is given no root. The file does not exist either, but the missing folder has to
    // be the reason reported.
    ContentLibrary bare(engine);
    EXPECT_EQ(bare.LoadFile("meshes/other.gltf").error,
              "meshes/other.gltf: no content folder is set");
}

} // namespace
} // namespace platform::testing
