// Reading content files: only regular files inside the content folder are read; links, pipes and
// devices are refused at once (never blocking, never reading without end) with the reason.
#include "platform/content/content_file.h"
#include "tests/platform/storage/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Fills one scratch folder as the content folder and a second one as the world outside it, then
// reads a table of paths through ReadContentFile with a limit of 2048 bytes. Everything is on disk
// before the loop starts, and the loop only reads. A read that succeeds is checked by its bytes; a
// missing or refused one by its reason and by having no bytes.
TEST(ContentFile, OnlyRegularFilesInsideTheFolderAreRead) {
    const testing_support::TempFolder outside;
    const testing_support::TempFolder content;
    const fs::path& root = content.Path();
    fs::create_directories(root / "sprites/real");
    // Each of these streams is a temporary, closed at the end of its statement, so the text is on
    // disk before anything reads it.
    std::ofstream(root / "sprites/a.png", std::ios::binary) << "inside";
    std::ofstream(root / "sprites/real/b.png", std::ios::binary) << "deeper";
    std::ofstream(outside.Path() / "secret.txt", std::ios::binary) << "outside";
    fs::create_symlink(outside.Path() / "secret.txt", root / "sprites/out.png");
    // Leads to a file inside the same folder and is refused all the same: the rule is about links,
    // not about where they end.
    fs::create_symlink("a.png", root / "sprites/alias.png");
    fs::create_symlink("/dev/zero", root / "sprites/zero.png");
    // Here a folder on the way is the link. The expected error names 'sprites/away', the part that
    // is linked, not the file asked for.
    fs::create_directory_symlink(outside.Path(), root / "sprites/away");
    ASSERT_EQ(::mkfifo((root / "sprites/pipe.png").c_str(), 0600), 0);
    // One byte more than the limit of 2048 passed below.
    std::ofstream(root / "sprites/big.png", std::ios::binary) << std::string(2049, 'x');

    const std::string link = "is a symbolic link; content is read only from regular files inside "
                             "the content folder";
    // textOrError holds the file's bytes where the status is Read, and the exact reason otherwise.
    const struct {
        std::string file;
        ContentFileStatus status;
        std::string textOrError;
    } cases[] = {
        {"sprites/a.png", ContentFileStatus::Read, "inside"},
        {"sprites/real/b.png", ContentFileStatus::Read, "deeper"},
        {"sprites/none.png", ContentFileStatus::Missing, "no such file"},
        {"nowhere/none.png", ContentFileStatus::Missing, "no such file"},
        {"sprites/out.png", ContentFileStatus::Refused, "'sprites/out.png' " + link},
        {"sprites/alias.png", ContentFileStatus::Refused, "'sprites/alias.png' " + link},
        {"sprites/zero.png", ContentFileStatus::Refused, "'sprites/zero.png' " + link},
        {"sprites/away/secret.txt", ContentFileStatus::Refused, "'sprites/away' " + link},
        {"sprites/pipe.png", ContentFileStatus::Refused,
         "not a regular file (a device, pipe or socket is never read)"},
        {"sprites/real", ContentFileStatus::Refused, "a folder, not a file"},
        {"sprites/a.png/x", ContentFileStatus::Refused, "'sprites/a.png' is not a folder"},
        {"sprites/../sprites/a.png", ContentFileStatus::Refused,
         "'sprites/../sprites/a.png' is not a path inside the content folder"},
        {"sprites/big.png", ContentFileStatus::Refused,
         "larger than the 2048 bytes a content file may be"},
    };
    for (const auto& c : cases) {
        const ContentFileRead read = ReadContentFile(root, c.file, 2048);
        EXPECT_EQ(read.status, c.status) << c.file;
        if (c.status == ContentFileStatus::Read) {
            EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), c.textOrError);
        } else {
            EXPECT_EQ(read.error, c.textOrError) << c.file;
            // A refused file must not hand over part of its content.
            EXPECT_TRUE(read.bytes.empty());
        }
    }
}

} // namespace
} // namespace platform
