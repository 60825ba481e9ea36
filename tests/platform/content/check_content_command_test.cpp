// `tuft check-content`, run in process through the command table: the project's own content is
// clean, and a folder of broken content gets one line for each problem, all of them.
#include "app/cli/dispatch.h"
#include "content_fixture.h"

#include <gtest/gtest.h>
#include <sstream>

namespace platform::testing {
namespace {

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

Outcome CheckContent(std::vector<std::string> args) {
    args.insert(args.begin(), "check-content");
    std::ostringstream out;
    std::ostringstream err;
    const int code = tuft::cli::RunTuft(
        args, [](std::string_view) { return std::optional<std::string>(); }, out, err);
    return {code, out.str(), err.str()};
}

TEST(CheckContentCommand, TheProjectsOwnContentIsClean) {
    const Outcome outcome = CheckContent({});
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("no problems"), std::string::npos) << outcome.err;
}

class CheckContentFolder : public ContentTest {};

TEST_F(CheckContentFolder, EveryProblemOfABrokenFolderIsOneLine) {
    Write("build_list.json", R"({"scenes": [
        {"name": "Boot", "document": "scenes/boot.json"},
        {"name": "Broken", "document": "scenes/broken.json"},
        {"name": "Other", "document": "scenes/other.json"},
        {"name": "Missing", "document": "scenes/missing.json"}]})");
    Write("scenes/boot.json",
          R"({"nodes": [{"name": "Boot", "scripts": [{"type": "SceneLoader"}]}]})");
    Write("scenes/broken.json", R"({"nodes": [{"name": "Game", "children": [
        {"name": "Letter", "scripts": [{"type": "Flyer"}]}]}]})");
    Write("scenes/other.json", R"({"nodes": [{"name": "Root", "children": [
        {"template": "templates/two.json", "name": "T"}]}]})");
    Write("templates/two.json", R"({"nodes": [{"name": "One"}, {"name": "Two"}]})");
    Write("templates/good.json", R"({"nodes": [{"name": "Good"}]})");
    Write("meshes/empty.gltf", R"({"asset": {"version": "2.0"}})");
    Write("meshes/quad.gltf", MakeTestGltf().embedded);
    Write("sprites/orphan.png.json", R"({"pixelsPerUnit": 10})");
    Write("sprites/.hidden/notes.txt", "tools keep their files here");
    Write("fonts/bad.ttf", "xx");
    Write("textures/faces/bad.png", "GIF8");
    Write("resources/bad.json", R"({"type": "Nope"})");

    const Outcome outcome = CheckContent({Root().string()});
    EXPECT_EQ(outcome.out,
              "scenes/broken.json: Game/Letter: unknown script type 'Flyer'\n"
              "scenes/other.json: Root/T: template: templates/two.json: a template holds exactly "
              "one root node, not 2\n"
              "scenes/missing.json: no such file\n"
              "fonts/bad.ttf: not a TrueType font: the file is too short\n"
              "meshes/empty.gltf: the file holds no mesh\n"
              "resources/bad.json: unknown data asset type 'Nope'\n"
              "sprites/orphan.png.json: sprite settings without their image sprites/orphan.png\n"
              "templates/two.json: a template holds exactly one root node, not 2\n"
              "textures/faces/bad.png: not a PNG image\n");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err, "tuft check-content: 12 scenes and files checked, 9 problems\n");
}

TEST_F(CheckContentFolder, AFolderThatIsNotThereOrBadArgumentsExitTwo) {
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{(Root() / "nowhere").string()},
         "tuft: check-content: " + (Root() / "nowhere").string() + " is not a folder\n"},
        {{"a", "b"}, "tuft: check-content: give at most one content folder\n"},
        {{"--strict"}, "tuft: check-content: unknown option \"--strict\"\n"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = CheckContent(c.args);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.out, "");
    }
    const Outcome empty = CheckContent({Root().string()});
    EXPECT_EQ(empty.exitCode, 1) << "a folder without a build list is a problem";
    EXPECT_EQ(empty.out, (Root() / "build_list.json").string() + ": cannot read the build list\n");
}

} // namespace
} // namespace platform::testing
