// The 3D pieces: valid glTF (the Khronos validator, through the project's script), small, flat
// and facing up, about the size the reference picture shows, coloured as eyes and mouths, with
// every triangle facing up, and reading the right way round once the engine has read them.
#include "platform/content/gltf_mesh_reader.h"
#include "tests/tools/item_baker/item_fixture.h"
#include "tools/item_baker/item_art.h"
#include "tools/item_baker/piece_mesh.h"

#include <cstdlib>
#include <sys/wait.h>

namespace tuft::tools::testing {
namespace {

// The callback refuses every external file, so a piece must carry its buffers inside its own
// .gltf. With no mesh read, the result is null after a recorded failure, and callers must check it
// before use.
std::unique_ptr<platform::Mesh> ReadPiece(const std::string& name) {
    const std::string text = ReadWholeFile(BakedItems() / "meshes/pieces" / (name + ".gltf"));
    const std::vector<unsigned char> bytes(text.begin(), text.end());
    auto meshes =
        platform::ReadGltfMeshes(bytes, false, name, [](const std::string&, std::string& error) {
            error = "no external files";
            return std::optional<std::vector<unsigned char>>();
        });
    EXPECT_EQ(meshes.size(), 1u) << name;
    return meshes.empty() ? nullptr : std::move(meshes.front());
}

// The count is fixed at six of each kind, as the files are numbered. The order matters to
// PiecesPassTheValidator, which looks for the last name, mouth_5, in the report.
std::vector<std::string> PieceNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < 6; ++i) {
        names.push_back("eye_" + std::to_string(i));
        names.push_back("mouth_" + std::to_string(i));
    }
    return names;
}

class PieceTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PieceTest, IsASmallFlatPieceFacingUpInItsColours) {
    const std::string& name = GetParam();
    const auto mesh = ReadPiece(name);
    ASSERT_NE(mesh, nullptr);
    const auto& vertices = mesh->Vertices();
    EXPECT_GT(vertices.size(), 10u);
    EXPECT_LE(vertices.size(), 400u) << "a few hundred vertices at most";
    // The box starts at a real vertex; starting at zero would stretch it to the origin and spoil
    // the size checks for a piece lying off centre.
    platform::Vec3 low = vertices.front();
    platform::Vec3 high = low;
    for (const platform::Vec3& v : vertices) {
        low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
    }
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix.
    const bool eyes = name.rfind("eye_", 0) == 0;
    // About the size the reference picture shows them at on a 4-unit pad.
    EXPECT_GE(high.x - low.x, eyes ? kEyePairWidth - 0.1f : 0.25f);
    // Eyes are held close to one common width, while mouths may be anything from 0.25 up to just
    // over kMouthWidth.
    EXPECT_LE(high.x - low.x, eyes ? kEyePairWidth + 0.15f : kMouthWidth + 0.05f);
    EXPECT_LE(high.z - low.z, 0.6f);
    EXPECT_GE(low.y, 0.0f);
    EXPECT_LT(high.y, 0.1f) << "flat";
    // The comparison is exact: a unit normal with y equal to 1 has no sideways part, so a tilted
    // face fails.
    for (const platform::Vec3& n : mesh->Normals()) {
        EXPECT_EQ(n.y, 1.0f);
    }

    int white = 0;
    int dark = 0;
    int red = 0;
    // Colours belong to vertices by index, so there must be one for each.
    ASSERT_EQ(mesh->Colors().size(), vertices.size());
    for (const platform::Rgba& c : mesh->Colors()) {
        // The three ranges do not overlap, as red lies above 0.95, below 0.2, or between 0.45 and
        // 0.7; a vertex counts once at most, and shades in between count for none.
        white += c.r > 0.95f && c.g > 0.95f && c.b > 0.9f ? 1 : 0;
        dark += c.r < 0.2f && c.g < 0.2f && c.b < 0.2f ? 1 : 0;
        red += c.r > 0.45f && c.r < 0.7f && c.g < 0.15f && c.b < 0.2f ? 1 : 0;
    }
    if (eyes) {
        EXPECT_GT(dark, 0) << "eyes have ink";
    } else {
        EXPECT_GT(red, 0) << "mouths are dark red";
    }
    EXPECT_GT(white + dark + red, 0);
}

INSTANTIATE_TEST_SUITE_P(Baked, PieceTest, ::testing::ValuesIn(PieceNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             return param.param;
                         });

// This checks the builder's own output, before any file is written or read, so a winding fault
// here is separate from one made by the engine's reader. Corners are taken three at a time from
// the index list.
TEST(PieceMeshTest, EveryTriangleFacesUpInTheGltfFrame) {
    for (const std::string& name : EyeArtNames()) {
        const PieceMesh mesh = BuildPieceMesh(EyesArt(name, kMeshSegments));
        for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
            const auto& a = mesh.positions[mesh.triangles[t]];
            const auto& b = mesh.positions[mesh.triangles[t + 1]];
            const auto& c = mesh.positions[mesh.triangles[t + 2]];
            // The y of (b - a) x (c - a), right-handed as glTF is.
            const float up = (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]);
            // With a at the origin, b at z = 1 and c at x = 1, up is 1 * 1 - 0 * 0 = 1; swapping b
            // and c gives -1 and fails. The small tolerance admits triangles of no area, whose
            // result rounding may push just below zero.
            EXPECT_GE(up, -1e-9f) << name << " triangle " << t / 3;
        }
    }
}

TEST(PieceMeshTest, PiecesReadTheRightWayRoundInTheEngine) {
    // The wink's open eye is the left one (engine -x), its white part; the tongue hangs below
    // the mouth (toward -z, the bottom of the screen seen from above).
    const auto wink = ReadPiece("eye_2");
    const auto tongue = ReadPiece("mouth_3");
    ASSERT_NE(wink, nullptr);
    ASSERT_NE(tongue, nullptr);
    // The mean x of the white vertices tells the side: a mirrored piece would have the opposite
    // sign, and the margin of 0.1 also rules out a centred one.
    float whiteX = 0.0f;
    int whites = 0;
    for (std::size_t i = 0; i < wink->Vertices().size(); ++i) {
        const platform::Rgba c = wink->Colors()[i];
        if (c.r > 0.95f && c.g > 0.95f) {
            whiteX += wink->Vertices()[i].x;
            ++whites;
        }
    }
    // The count is asserted before it is used as a divisor.
    ASSERT_GT(whites, 0);
    EXPECT_LT(whiteX / static_cast<float>(whites), -0.1f);
    float pinkZ = 0.0f;
    int pinks = 0;
    for (std::size_t i = 0; i < tongue->Vertices().size(); ++i) {
        const platform::Rgba c = tongue->Colors()[i];
        // The green range picks out the pink alone: white has green near 1, and the dark red of
        // the mouths stays below 0.15.
        if (c.r > 0.9f && c.g > 0.4f && c.g < 0.6f) {
            pinkZ += tongue->Vertices()[i].z;
            ++pinks;
        }
    }
    ASSERT_GT(pinks, 0);
    EXPECT_LT(pinkZ / static_cast<float>(pinks), -0.05f);
}

TEST(PieceMeshTest, PiecesPassTheValidator) {
    // Both tools must be found by the shell; if either is absent the test is skipped, not failed.
    if (std::system("command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "node and npm are not installed: the glTF validator cannot run";
    }
    std::string command =
        "bash '" + (SourceDir() / "tools/letter_baker/validate_gltf.sh").string() + "'";
    // All pieces go to one run of the script. Each path is in single quotes so that spaces in a
    // folder name do not split it.
    for (const std::string& name : PieceNames()) {
        command += " '" + (BakedItems() / "meshes/pieces" / (name + ".gltf")).string() + "'";
    }
    const auto report = ScratchFolder("validator") / "report.txt";
    // Both output streams go to the file, so a failure below can print what the validator said.
    command += " >'" + report.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // An exit code exists only if the shell ended normally, so this must hold before WEXITSTATUS
    // is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadWholeFile(report);
    // An exit code of zero does not show that anything was checked; finding the last piece's own
    // line shows that the run got through to the end of the list.
    EXPECT_NE(ReadWholeFile(report).find("mouth_5.gltf: 0 errors"), std::string::npos)
        << ReadWholeFile(report);
}

} // namespace
} // namespace tuft::tools::testing
