// Binary glTF containers and PNG chunk tables are checked before a parser reads them: every
// broken shape is refused with one line naming the file and the reason, and nothing is kept.
#include "content_fixture.h"
#include "platform/content/png_chunks.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>

namespace platform::testing {
namespace {

// Overwrites four bytes that must already be there, lowest byte first as binary glTF stores
// numbers: 0x46546C67 becomes 67 6C 54 46, the letters "glTF".
void PutLe32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// PNG stores numbers highest byte first, so 13 is appended as 0, 0, 0, 13.
void AppendBe32(Bytes& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<unsigned char>(value >> shift));
    }
}

// A GLB of the given chunks (type, declared length, bytes actually there), its header's length
// the file's size.
Bytes Glb(const std::vector<std::tuple<std::uint32_t, std::uint32_t, std::size_t>>& chunks) {
    // Room for the file header: the magic, the version and the total length, four bytes each.
    Bytes bytes(12, 0);
    PutLe32(bytes, 0, 0x46546C67);
    PutLe32(bytes, 4, 2);
    // The declared length goes into the chunk's header while the other number sets how many bytes
    // follow, so a case can make the two disagree.
    for (const auto& [type, declared, present] : chunks) {
        const std::size_t at = bytes.size();
        bytes.resize(at + 8, 0);
        PutLe32(bytes, at, declared);
        PutLe32(bytes, at + 4, type);
        // Fills JSON chunks with spaces and others with zeros, the padding glTF prescribes for
        // each. The content is not a usable document, so these cases have to be refused on the
        // layout alone.
        bytes.insert(bytes.end(), present, type == 0x4E4F534A ? ' ' : 0);
    }
    // Written last, because the size is not known until every chunk is in place.
    PutLe32(bytes, 8, static_cast<std::uint32_t>(bytes.size()));
    return bytes;
}

// Read in file order, lowest byte first, these spell "JSON" and "BIN" with a closing zero.
constexpr std::uint32_t kJson = 0x4E4F534A;
constexpr std::uint32_t kBin = 0x004E4942;

// One broken file, used for both formats. The name becomes part of the test's name, so it must be
// unique in its suite and made of letters and digits; the reason is compared whole, not as a
// prefix.
struct ContainerCase {
    const char* name;
    Bytes bytes;
    const char* reason; // after "FILE: "
};

// GoogleTest finds this by its name and parameter type and prints a failing case through it,
// giving the size in place of a dump of the bytes.
void PrintTo(const ContainerCase& c, std::ostream* os) {
    *os << c.name << " (" << c.bytes.size() << " bytes)";
}

std::string CaseName(const ::testing::TestParamInfo<ContainerCase>& test) {
    return test.param.name;
}

// ContentTest is not a parameterised fixture, so the parameter interface is added beside it.
class GlbContainer : public ContentTest, public ::testing::WithParamInterface<ContainerCase> {};

TEST_P(GlbContainer, IsRefusedWithTheFileAndTheReason) {
    Write("meshes/broken.glb", GetParam().bytes);
    const ReadResult result = Library().LoadFile("meshes/broken.glb");
    EXPECT_EQ(result.error, std::string("meshes/broken.glb: ") + GetParam().reason);
    EXPECT_TRUE(engine.Assets().All<Mesh>().empty());
}

// Byte 8 is the header's total length. The chunks stay as they are, so that field is the one thing
// wrong.
Bytes WithLength(Bytes bytes, std::uint32_t length) {
    PutLe32(bytes, 8, length);
    return bytes;
}

// Sizes follow from 12 bytes of header and 8 for each chunk header: one 8-byte chunk gives 12 + 8
// + 8 = 28. Declaring 8 of 12 bytes leaves a tail of 4. A claim of 0xFFFFFFF0 would wrap round if
// added to an offset in 32 bits, so it shows whether the check compares with what is left.
INSTANTIATE_TEST_SUITE_P(
    Broken, GlbContainer,
    ::testing::Values(
        // 96 bytes whose BIN chunk would fit if its own header were forgotten.
        ContainerCase{"BinChunkPastTheEnd", Glb({{kJson, 60, 60}, {kBin, 16, 8}}),
                      "not a valid glTF binary: chunk 1 claims 16 bytes, only 8 follow"},
        ContainerCase{"ShortHeader", Bytes{'g', 'l', 'T', 'F', 2, 0},
                      "not a valid glTF binary: shorter than its 12-byte header"},
        ContainerCase{"NoMagic", Bytes(20, 'x'), "not a valid glTF binary: no glTF magic"},
        ContainerCase{"LengthOfAnotherFile", WithLength(Glb({{kJson, 8, 8}}), 4096),
                      "not a valid glTF binary: the header gives a length of 4096 bytes, the "
                      "file has 28"},
        ContainerCase{"NoChunk", Glb({}), "not a valid glTF binary: no JSON chunk"},
        ContainerCase{"EmptyJson", Glb({{kJson, 0, 0}}),
                      "not a valid glTF binary: the JSON chunk is empty"},
        ContainerCase{"BinFirst", Glb({{kBin, 8, 8}}),
                      "not a valid glTF binary: the first chunk is not JSON"},
        ContainerCase{"JsonPastTheEnd", Glb({{kJson, 0xFFFFFFF0u, 4}}),
                      "not a valid glTF binary: chunk 0 claims 4294967280 bytes, only 4 follow"},
        ContainerCase{"TailShorterThanAChunk", Glb({{kJson, 8, 12}}),
                      "not a valid glTF binary: 4 bytes after the last chunk, too few for a "
                      "chunk"}),
    CaseName);

// The counterpart of the broken cases: a check that refused every container would pass those and
// fail here.
TEST_F(ContentTest, AValidGlbStillLoads) {
    Write("meshes/binary.glb", MakeTestGltf().binary);
    const ReadResult result = Library().LoadFile("meshes/binary.glb");
    EXPECT_TRUE(result.error.empty()) << result.error;
}

// A PNG of the given chunks (type, declared length, bytes there), each followed by a CRC.
Bytes Png(const std::vector<std::tuple<std::string, std::uint32_t, Bytes>>& chunks) {
    Bytes bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const auto& [type, declared, data] : chunks) {
        AppendBe32(bytes, declared);
        bytes.insert(bytes.end(), type.begin(), type.end());
        bytes.insert(bytes.end(), data.begin(), data.end());
        // The CRC is a plain zero, not computed. The cases built here expect reasons about the
        // chunk layout or the header's values, not about a checksum.
        AppendBe32(bytes, 0);
    }
    return bytes;
}

Bytes Header(std::uint32_t width, std::uint32_t height) {
    Bytes data;
    AppendBe32(data, width);
    AppendBe32(data, height);
    // The five bytes after the size are bit depth 8, colour type 6 (RGBA) and zero for
    // compression, filter and interlace, which brings the data to the 13 bytes an IHDR must have.
    data.insert(data.end(), {8, 6, 0, 0, 0});
    return data;
}

// The fixture's valid PNG with the length of its first IDAT replaced.
Bytes ForgedDataLength(std::uint32_t length) {
    Bytes png = MakePng(2, 2, std::vector<std::uint8_t>(16, 9));
    const char idat[] = "IDAT";
    // The length field is the four bytes before the chunk's type, hence the step back by 4. The
    // search ends at idat + 4 to leave out the string's closing zero.
    const auto at = std::search(png.begin(), png.end(), idat, idat + 4) - png.begin() - 4;
    for (int i = 0; i < 4; ++i) {
        // Highest byte first, with shifts of 24, 16, 8 and 0, and the file's size unchanged: the
        // claim grows but the data does not.
        png[static_cast<std::size_t>(at + i)] = static_cast<unsigned char>(length >> (24 - 8 * i));
    }
    return png;
}

class PngChunkTable : public ContentTest, public ::testing::WithParamInterface<ContainerCase> {};

TEST_P(PngChunkTable, IsRefusedWithTheFileAndTheReason) {
    Write("sprites/broken.png", GetParam().bytes);
    const ReadResult result = Library().LoadFile("sprites/broken.png");
    EXPECT_EQ(result.error, std::string("sprites/broken.png: ") + GetParam().reason);
    EXPECT_TRUE(engine.Assets().All<Texture>().empty());
}

// The size cases end right after their header yet expect the size as the reason, so it must be
// judged before the missing IEND. 8192 by 8192 keeps each side within its limit but has 67,108,864
// texels, four times the total allowed. 0x7FFF0000 is the 2147418112 in the forged length's
// message.
INSTANTIATE_TEST_SUITE_P(
    Broken, PngChunkTable,
    ::testing::Values(
        ContainerCase{"OnlyTheSignature", Png({}),
                      "not a readable PNG image: only the signature, no header chunk"},
        ContainerCase{"OnlyTheHeader", Png({{"IHDR", 13, Header(4, 4)}}),
                      "not a readable PNG image: the file ends before its IEND chunk"},
        ContainerCase{"EmptyFirstData",
                      Png({{"IHDR", 13, Header(1, 1)}, {"IDAT", 0, {}}, {"IEND", 0, {}}}),
                      "not a readable PNG image: an empty IDAT chunk"},
        ContainerCase{"ForgedDataLength", ForgedDataLength(0x7FFF0000u),
                      "not a readable PNG image: chunk 1 (IDAT) claims 2147418112 bytes, only "
                      "29 follow"},
        ContainerCase{"NoData", Png({{"IHDR", 13, Header(1, 1)}, {"IEND", 0, {}}}),
                      "not a readable PNG image: no IDAT chunk, so no pixels"},
        ContainerCase{"HeaderOfAnotherSize", Png({{"IHDR", 12, Bytes(12, 1)}}),
                      "not a readable PNG image: the first chunk is not a 13-byte IHDR"},
        ContainerCase{"TooWide", Png({{"IHDR", 13, Header(kMaxPngSide + 1, 1)}}),
                      "not a readable PNG image: 8193x1 texels, outside 1 to 8192 a side and "
                      "16777216 in all"},
        ContainerCase{"TooManyTexels", Png({{"IHDR", 13, Header(8192, 8192)}}),
                      "not a readable PNG image: 8192x8192 texels, outside 1 to 8192 a side and "
                      "16777216 in all"},
        ContainerCase{"NoWidth", Png({{"IHDR", 13, Header(0, 5)}}),
                      "not a readable PNG image: 0x5 texels, outside 1 to 8192 a side and "
                      "16777216 in all"},
        ContainerCase{"ChunkCutShort",
                      [] {
                          Bytes png = Png({{"IHDR", 13, Header(1, 1)}});
                          // A chunk starts with 8 bytes of length and type, so 3 bytes cannot even
                          // be read as its start. Chunks are numbered from 0, which makes this one
                          // chunk 1 after the header.
                          png.insert(png.end(), {0, 0, 0});
                          return png;
                      }(),
                      "not a readable PNG image: chunk 1 is cut short after 3 bytes"}),
    CaseName);

} // namespace
} // namespace platform::testing
