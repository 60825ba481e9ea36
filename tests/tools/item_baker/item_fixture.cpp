// The scratch folders live under one folder named after the process, so parallel CTest runs of
// different cases never share one; it is removed after the last test.
#include "tests/tools/item_baker/item_fixture.h"

#include "platform/content/png_texture_reader.h"
#include "tools/item_baker/item_bake.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace tuft::tools::testing {
namespace {

// Computed from the process id alone, so the teardown can name the folder without calling
// ProcessFolder(), which would create it.
std::filesystem::path ProcessFolderPath() {
    return std::filesystem::temp_directory_path() / ("tuft-items-" + std::to_string(::getpid()));
}

const std::filesystem::path& ProcessFolder() {
    // The initialiser runs once, on first use. It clears whatever an earlier process with the same
    // id left behind; later calls must not do that, as the scratch folders in use live inside.
    static const std::filesystem::path folder = [] {
        const auto path = ProcessFolderPath();
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

class RemoveScratch : public ::testing::Environment {
public:
    void TearDown() override {
        std::error_code ignored;
        // The overload taking an error code does not throw when deletion fails, and a folder that
        // was never made is not an error.
        std::filesystem::remove_all(ProcessFolderPath(), ignored);
    }
};

// Registration happens during static initialisation, before the tests run. GoogleTest owns the
// environment and deletes it, so nothing here may; the variable exists only to make the call
// happen.
[[maybe_unused]] ::testing::Environment* const kRemoveScratch =
    ::testing::AddGlobalTestEnvironment(new RemoveScratch);

} // namespace

std::filesystem::path SourceDir() {
    return TUFT_SOURCE_DIR;
}

std::filesystem::path CataloguePath() {
    return SourceDir() / "content/items/catalogue.json";
}

const ItemCatalogue& GameCatalogue() {
    // If reading throws, the static stays uninitialised and the next call tries again.
    static const ItemCatalogue catalogue = ReadItemCatalogue(CataloguePath());
    return catalogue;
}

// Asking for a name again empties the folder, so each test needs its own name. "baked" is taken by
// BakedItems(), whose path stays cached: reusing it would delete the files under the other tests.
std::filesystem::path ScratchFolder(const std::string& name) {
    const auto folder = ProcessFolder() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

const std::filesystem::path& BakedItems() {
    static const std::filesystem::path folder = [] {
        const auto root = ScratchFolder("baked");
        BakeItems(GameCatalogue(), root);
        return root;
    }();
    return folder;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are, which the identity checks need. A file that cannot
    // be opened gives an empty string, not an exception.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::unique_ptr<platform::Texture2D> ReadPng(const std::filesystem::path& path) {
    const std::string text = ReadWholeFile(path);
    const std::vector<unsigned char> bytes(text.begin(), text.end());
    return platform::ReadPngTexture(bytes, path.stem().string());
}

std::array<int, 4> PixelAt(const platform::Texture2D& picture, int x, int row) {
    // The texture counts rows from the bottom, the caller from the top: in a picture 128 high, row
    // 0 is y 127.
    const platform::Rgba c = picture.GetPixel(x, picture.Height() - 1 - row);
    // Rounding, not truncating, recovers the stored byte: a product that lands at 69.99999 must
    // give 70.
    const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

} // namespace tuft::tools::testing
