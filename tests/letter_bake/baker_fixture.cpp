// The temporary folder is named after the test and the process, so parallel CTest runs of
// different cases never share one.
#include "tests/letter_bake/baker_fixture.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace tuft::tools::testing {

void BakerFixture::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    m_root = std::filesystem::temp_directory_path() /
             ("tuft-letters-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root);
}

void BakerFixture::TearDown() {
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

std::filesystem::path BakerFixture::Folder(const std::string& name) const {
    const auto folder = m_root / name;
    std::filesystem::create_directories(folder);
    return folder;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace tuft::tools::testing
