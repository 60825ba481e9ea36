// What the player sees: a baked letter read back through the engine's glTF reader (which mirrors
// x), turned by the game scene's pad rotation and seen through the felting camera's rotation,
// reads the right way round with its relief toward the camera.
#include "letter_bake/letter_bake.h"
#include "platform/content/gltf_mesh_reader.h"
#include "platform/math/math.h"
#include "tests/letter_bake/baker_fixture.h"

namespace tuft::tools::testing {
namespace {

using platform::Quat;
using platform::Vec3;

// The Pad node's rotation in content/scenes/game.json and the camera rig's felting framing
// (80 degrees down about x, content/templates/camera_rig.json).
const Quat kPadRotation{0.0f, 0.7071068f, 0.7071068f, 0.0f};
const Quat kCameraRotation = Quat::Euler(80.0f, 0.0f, 0.0f);

using OrientationTest = BakerFixture;

TEST_F(OrientationTest, LetterReadsRightWayRoundFromTheCamera) {
    const auto root = Folder("content");
    const BakeSummary summary = BakeLetter({FontPath(), 'L', 11, root, false, CataloguePath()});
    const std::string text = ReadWholeFile(root / summary.files.targetMesh);
    const std::vector<unsigned char> bytes(text.begin(), text.end());
    const auto meshes = platform::ReadGltfMeshes(
        bytes, false, "l_target", [&](const std::string& uri, std::string& error) {
            const std::filesystem::path beside =
                (root / summary.files.targetMesh).parent_path() / uri;
            if (!std::filesystem::is_regular_file(beside)) {
                error = "no such file";
                return std::optional<std::vector<unsigned char>>();
            }
            const std::string buffer = ReadWholeFile(beside);
            return std::optional<std::vector<unsigned char>>(std::in_place, buffer.begin(),
                                                             buffer.end());
        });
    ASSERT_EQ(meshes.size(), 1u);
    const auto& vertices = meshes[0]->Vertices();
    const auto& normals = meshes[0]->Normals();
    const OrderedJson record = ReadJsonFile(summary.recordFile);

    // The relief's centre of mass on screen: an L's stem is on the left and its foot at the
    // bottom, so a mirrored or upside-down pad moves it right or up.
    const Vec3 screenRight = kCameraRotation * Vec3::Right;
    const Vec3 screenUp = kCameraRotation * Vec3::Up;
    ASSERT_LT((kCameraRotation * Vec3::Forward).y, -0.9f) << "the camera should look down";
    float right = 0.0f;
    float up = 0.0f;
    int raised = 0;
    for (const int index : record["record"]["m_VerticesToModifyIndex"]) {
        const Vec3 world = kPadRotation * vertices[static_cast<std::size_t>(index)];
        right += Vec3::Dot(world, screenRight);
        up += Vec3::Dot(world, screenUp);
        raised += world.y > 0.1f ? 1 : 0;
        EXPECT_GT(Vec3::Dot(kPadRotation * normals[static_cast<std::size_t>(index)], Vec3::Up),
                  0.0f);
    }
    const float count = static_cast<float>(record["record"]["m_VerticesToModifyIndex"].size());
    EXPECT_LT(right / count, -0.2f) << "the L's stem should be on the left of the screen";
    EXPECT_LT(up / count, -0.2f) << "the L's foot should be at the bottom of the screen";
    EXPECT_GT(static_cast<float>(raised), count * 0.5f)
        << "the relief should rise toward the camera";
}

} // namespace
} // namespace tuft::tools::testing
