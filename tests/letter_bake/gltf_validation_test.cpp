// A baked letter's glTF files pass the Khronos glTF validator, run through the project's script
// (which installs the npm package inside the checkout on first use).
#include "letter_bake/letter_bake.h"
#include "tests/letter_bake/baker_fixture.h"

#include <cstdlib>
#include <sys/wait.h>

namespace tuft::tools::testing {
namespace {

using GltfValidationTest = BakerFixture;

TEST_F(GltfValidationTest, BakedMeshesPassTheValidator) {
    if (std::system("command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "node and npm are not installed: the glTF validator cannot run";
    }
    const auto root = Folder("content");
    const BakeSummary summary = BakeLetter({FontPath(), 'Q', 16, root, false, CataloguePath()});
    const auto report = m_root / "report.txt";
    const std::string command =
        "bash '" + (SourceDir() / "tools/letter_baker/validate_gltf.sh").string() + "' '" +
        (root / summary.files.startMesh).string() + "' '" +
        (root / summary.files.targetMesh).string() + "' >'" + report.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadWholeFile(report);
    EXPECT_NE(ReadWholeFile(report).find("_target.gltf: 0 errors"), std::string::npos)
        << ReadWholeFile(report);
}

} // namespace
} // namespace tuft::tools::testing
