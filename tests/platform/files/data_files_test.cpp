// Files in the data folder: names confined to it, folders, writing, reading, replacing, deleting,
// and the errors each refusal gives.
#include "platform/files/data_files.h"
#include "platform/files/nrbf_string_stream.h"
#include "platform/scene/engine.h"
#include "tests/platform/storage/temp_folder.h"

#include <gtest/gtest.h>
#include <string>

namespace platform::testing {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// Runs the call and returns the text of the FileError it throws, or an empty string when it
// returns normally, so a test can check success and refusal alike. An exception of another type is
// not caught here and fails the test.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const FileError& e) {
        return e.what();
    }
    return {};
}

class DataFilesTest : public ::testing::Test {
protected:
    // Must be declared before files: members are initialised in declaration order, and files
    // builds its root from this path.
    TempFolder folder;
    // The root is a subfolder, not the temporary folder itself, so a name that climbs out with
    // ".." lands where the tests can look for it.
    DataFiles files{folder.Path() / "data"};
};

TEST_F(DataFilesTest, NamesThatWouldLeaveTheFolderAreRefusedBeforeAnythingHappens) {
    // Made by hand because every call below should be refused, and is_empty() at the end throws on
    // a path that does not exist.
    std::filesystem::create_directories(files.Root());
    // "a/.." stays inside but names the root itself. The explicit length 18 (4 + 1 + 13) keeps the
    // bytes after the NUL; without it the string would end at "slot", an ordinary name. The last
    // entry is split into parts of 1, 200 and 899 characters.
    const std::string names[] = {"",
                                 "/etc/passwd",
                                 "//etc/passwd",
                                 "../outside",
                                 "Scriptables/../../outside",
                                 "a/..",
                                 std::string("slot\0../../outside", 18),
                                 "slot\n",
                                 std::string(256, 'a'),
                                 "a/" + std::string(1100, 'b').replace(200, 1, "/")};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The two Exists queries are held to the same rule as the calls that change something: a
        // bad name is an error, not a plain false.
        for (const auto& call : std::vector<std::function<void()>>{
                 [&] { files.WriteFile(name, "x"); }, [&] { files.ReadFile(name); },
                 [&] { files.DeleteFile(name); }, [&] { files.CreateFolder(name); },
                 [&] { files.FileExists(name); }, [&] { files.FolderExists(name); }}) {
            EXPECT_FALSE(ErrorOf(call).empty());
        }
    }
    EXPECT_NE(ErrorOf([&] { files.ReadFile("../outside"); }).find("would leave the data folder"),
              std::string::npos);
    // Refusal has to come before any side effect: the root stays empty, and "../outside" taken
    // from "data" would have appeared beside it.
    EXPECT_TRUE(std::filesystem::is_empty(files.Root()));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "outside"));
}

TEST_F(DataFilesTest, LinksInsideTheFolderAreNeverFollowedOutOfIt) {
    namespace fs = std::filesystem;
    const fs::path outside = folder.Path() / "outside";
    fs::create_directories(outside);
    WriteBytes(outside / "secret", "kept");
    files.CreateFolder("Scriptables");
    // One link stands for a folder in the middle of a path, the other for the file at its end.
    fs::create_directory_symlink(outside, files.Root() / "Linked");
    fs::create_symlink(outside / "secret", files.Root() / "Scriptables/slot");

    // In turn: an existing file behind a linked folder, a file that would be new there, and a name
    // that is itself a link.
    for (const std::string name : {"Linked/secret", "Linked/new", "Scriptables/slot"}) {
        SCOPED_TRACE(name);
        for (const auto& call : std::vector<std::function<void()>>{
                 [&] { files.WriteFile(name, "x"); }, [&] { files.ReadFile(name); },
                 [&] { files.DeleteFile(name); }, [&] { files.FileExists(name); },
                 [&] { files.CreateFolder(name + "/deeper"); }}) {
            // Matching the reason matters, since a "does not exist" error for "Linked/new" would
            // also be a FileError yet would mean the link had been followed.
            EXPECT_NE(ErrorOf(call).find("is a link; data files never follow links"),
                      std::string::npos)
                << ErrorOf(call);
        }
    }
    EXPECT_NE(ErrorOf([&] { files.FolderExists("Linked"); }).find("is a link"), std::string::npos);
    // Nothing outside was read, changed, made or removed.
    EXPECT_EQ(ReadBytes(outside / "secret"), "kept");
    // The single entry is "secret", so "Linked/new" was not created through the link.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
}

TEST_F(DataFilesTest, FoldersAreCreatedWithTheirParentsOnce) {
    // A missing folder gives false, not an error.
    EXPECT_FALSE(files.FolderExists("Scriptables"));
    files.CreateFolder("Scriptables/Old");
    files.CreateFolder("Scriptables"); // already there: fine
    EXPECT_TRUE(files.FolderExists("Scriptables"));
    EXPECT_TRUE(files.FolderExists("Scriptables/Old"));
    files.WriteFile("Scriptables/slot", "x");
    // A file under that name also counts as no folder, but creating a folder over it is refused.
    EXPECT_FALSE(files.FolderExists("Scriptables/slot"));
    EXPECT_NE(ErrorOf([&] { files.CreateFolder("Scriptables/slot"); }).find("not a folder"),
              std::string::npos);
}

TEST_F(DataFilesTest, SavingTheExampleReplacesLoadsAndDeletesIt) {
    files.CreateFolder("Scriptables");
    // The first text is longer than the second (13 characters against 7), so bytes left over from
    // an overwrite would show in the size below.
    files.WriteFile("Scriptables/slot", WriteNrbfStringStream(R"({"a":5,"b":2})"));
    files.WriteFile("Scriptables/slot", WriteNrbfStringStream(R"({"a":1})"));
    EXPECT_TRUE(files.FileExists("Scriptables/slot"));
    // The stream is a 17-byte header, 6 bytes ahead of the text, the 7 characters of {"a":1} and 1
    // closing byte: 31.
    EXPECT_EQ(std::filesystem::file_size(files.PathOf("Scriptables/slot")), 31u);
    EXPECT_EQ(ReadNrbfStringStream(files.ReadFile("Scriptables/slot")), R"({"a":1})");
    // Only the file itself is left: no temporary beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.PathOf("Scriptables")),
                            std::filesystem::directory_iterator()),
              1);

    EXPECT_TRUE(files.DeleteFile("Scriptables/slot"));
    // Deleting a file that is already gone reports false and does not throw, unlike reading one.
    EXPECT_FALSE(files.DeleteFile("Scriptables/slot"));
    EXPECT_FALSE(files.FileExists("Scriptables/slot"));
}

TEST_F(DataFilesTest, ErrorsNameTheFileAndTheReason) {
    files.CreateFolder("Scriptables");
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // "Missing/slot" shows that a write does not create parent folders; CreateFolder has to come
    // first.
    const Case cases[] = {
        {[&] { files.ReadFile("Scriptables/none"); },
         "data file \"Scriptables/none\": does not exist"},
        {[&] { files.WriteFile("Missing/slot", "x"); },
         "data file \"Missing/slot\": its folder does not exist"},
        {[&] { files.WriteFile("Scriptables", "x"); }, "data file \"Scriptables\": is a folder"},
        {[&] { files.ReadFile("Scriptables"); }, "data file \"Scriptables\": is a folder"},
        {[&] { files.DeleteFile("Scriptables"); },
         "data file \"Scriptables\": is a folder, not a file"},
    };
    for (const Case& c : cases) {
        // The whole message is compared, so any change of wording fails here.
        EXPECT_EQ(ErrorOf(c.call), c.message);
    }
    // The folder is empty, so a plain filesystem remove would have succeeded on it; the refused
    // delete must leave it in place.
    EXPECT_TRUE(files.FolderExists("Scriptables"));
}

// A write first puts its bytes under the name plus ".writing": such a name would be deleted by the
// next write of the shorter name, and a name with no room left for the suffix could never be
// written. Both are refused by what they are, before the disk is touched.
TEST_F(DataFilesTest, NamesAWriteCannotUseAreRefusedAndTheLongestThatCanIsWritten) {
    files.CreateFolder("Scriptables");
    struct Case {
        std::string name;
        std::string error; // empty when the write is made
    };
    // The suffix takes 8 characters, so 247 + 8 = 255 is the longest last part that fits, and 248
    // is refused. The limit counts the last part only, not "Scriptables/". In "x.writing.json" the
    // suffix is not at the end, so the name is allowed.
    const Case cases[] = {
        {"Scriptables/x.writing", "names ending in \".writing\" are kept"},
        {"Scriptables/.writing", "names ending in \".writing\" are kept"},
        {"Scriptables/" + std::string(248, 'n'), "longer than 247 characters"},
        {"Scriptables/" + std::string(255, 'n'), "longer than 247 characters"},
        {"Scriptables/" + std::string(247, 'n'), ""},
        {"Scriptables/x.writing.json", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = ErrorOf([&] { files.WriteFile(c.name, "bytes"); });
        if (c.error.empty()) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(files.ReadFile(c.name), "bytes");
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_FALSE(std::filesystem::exists(files.PathOf(c.name)));
        }
    }
    // The shorter name writes beside the two made above and leaves no temporary behind.
    files.WriteFile("Scriptables/x", "x");
    // The three are the 247-character name, "x.writing.json" and "x".
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.PathOf("Scriptables")),
                            std::filesystem::directory_iterator()),
              3);
}

TEST(DataFilesPerEngine, EachEngineHasTheFolderItWasGiven) {
    TempFolder folder;
    {
        // The inner scope destroys this engine before the second one is made.
        Engine engine;
        engine.SetConsoleLogging(false);
        // There is no default folder: asking before Install is an error.
        EXPECT_THROW(DataFiles::Current(), FileError);
        DataFiles::Install(folder.Path());
        EXPECT_EQ(DataFiles::Current().Root(), folder.Path());
    }
    Engine fresh;
    fresh.SetConsoleLogging(false);
    // The folder installed for the first engine must not carry over to the next, which would
    // otherwise read and write another engine's files.
    EXPECT_THROW(DataFiles::Current(), FileError);
}

} // namespace
} // namespace platform::testing
