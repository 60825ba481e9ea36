// Shared by the letter baker tests: a fresh temporary folder per test, removed afterwards, the
// font the game's letters come from, the game's item catalogue, and whole-file reads for byte
// comparisons. Relies on GoogleTest and the paths CMake passes in (TUFT_SOURCE_DIR,
// TUFT_LETTER_FONT).
#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace tuft::tools::testing {

class BakerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A folder inside this test's temporary folder, created.
    std::filesystem::path Folder(const std::string& name) const;

    static std::filesystem::path FontPath() { return TUFT_LETTER_FONT; }
    static std::filesystem::path SourceDir() { return TUFT_SOURCE_DIR; }
    static std::filesystem::path CataloguePath() {
        return SourceDir() / "content/items/catalogue.json";
    }

    std::filesystem::path m_root;
};

std::string ReadWholeFile(const std::filesystem::path& path);

} // namespace tuft::tools::testing
