// Content paths: what a document may name, and relative URIs inside content files.
#include "platform/content/content_path.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

// Runs the path functions over tables of inputs and expected results, needing neither an engine
// nor files. A path is split at '#' into file and selector or refused, a relative URI is resolved
// against the folder of the file naming it, and small helpers take names apart.
TEST(ContentPath, SplitsTheSelectorAndRefusesPathsLeavingTheFolder) {
    const struct {
        std::string_view text;
        bool ok;
        std::string file;
        std::string selector;
    } cases[] = {
        {"meshes/a.gltf", true, "meshes/a.gltf", ""},
        {"meshes/a.gltf#mesh2", true, "meshes/a.gltf", "mesh2"},
        {"a.png", true, "a.png", ""},
        {"", false, "", ""},
        {"#sprite", false, "", ""},
        {"a.png#", false, "", ""},
        {"/abs/a.png", false, "", ""},
        {"../a.png", false, "", ""},
        {"meshes/../a.png", false, "", ""},
        {"meshes/./a.png", false, "", ""},
        {"meshes//a.png", false, "", ""},
        {"meshes/", false, "", ""},
        {"meshes\\a.png", false, "", ""},
        {"C:/a.png", false, "", ""},
    };
    for (const auto& c : cases) {
        ContentPath path;
        std::string error;
        EXPECT_EQ(ParseContentPath(c.text, path, error), c.ok) << c.text;
        // The message has to be empty exactly when the parse succeeds, so a refusal without a
        // reason fails too.
        EXPECT_EQ(error.empty(), c.ok) << c.text;
        // The outputs are compared only on success; the empty strings in the refused rows are
        // fillers.
        if (c.ok) {
            EXPECT_EQ(path.file, c.file);
            EXPECT_EQ(path.selector, c.selector);
        }
    }
}

// The last part of `from` is dropped before the steps are applied: "../shared.bin" in
// meshes/sub/a.gltf goes from meshes/sub up to meshes. From meshes/a.gltf, "../../a.bin" would
// climb above the content folder and is refused.
TEST(ContentPath, ResolvesRelativeUrisFromTheFilesFolder) {
    const struct {
        std::string_view from;
        std::string_view relative;
        std::string resolved; // empty: refused
    } cases[] = {
        {"meshes/a.gltf", "a.bin", "meshes/a.bin"},
        {"meshes/a.gltf", "./buffers/a.bin", "meshes/buffers/a.bin"},
        {"meshes/sub/a.gltf", "../shared.bin", "meshes/shared.bin"},
        {"a.gltf", "a.bin", "a.bin"},
        {"meshes/a.gltf", "../../a.bin", ""},
        {"meshes/a.gltf", "/etc/passwd", ""},
        {"meshes/a.gltf", "", ""},
    };
    for (const auto& c : cases) {
        std::string out;
        std::string error;
        const bool ok = ResolveRelativePath(c.from, c.relative, out, error);
        EXPECT_EQ(ok, !c.resolved.empty()) << c.relative << ": " << error;
        if (ok) {
            EXPECT_EQ(out, c.resolved);
        }
    }
}

TEST(ContentPath, NamesTheFoldersExtensionAndStemOfAFile) {
    EXPECT_EQ(TopFolderOf("meshes/sub/a.gltf"), "meshes");
    EXPECT_EQ(TopFolderOf("a.gltf"), "");
    // Extensions come back in lower case and without the dot.
    EXPECT_EQ(ExtensionOf("meshes/A.GLB"), "glb");
    // A dot in a folder's name does not start an extension.
    EXPECT_EQ(ExtensionOf("meshes.d/noext"), "");
    EXPECT_EQ(StemOf("sprites/heart.png"), "heart");
    // A leading dot belongs to the stem.
    EXPECT_EQ(StemOf("sprites/.hidden"), ".hidden");
}

} // namespace
} // namespace platform::testing
