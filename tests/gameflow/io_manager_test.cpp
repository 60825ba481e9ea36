/*
 * Checks named saves on a real temporary folder: IOManager writes an object's fields as JSON text
 * inside a binary string stream under "Scriptables", and loads them back over an existing object.
 * The fixture installs the folder, then loads a scene holding the store; tests call the store and
 * compare files, objects and the captured log. Bad content and refused names must leave the object
 * as it was, and a process killed while saving must leave one complete save behind.
 */
#include "gameflow/io_manager.h"
#include "platform/files/data_files.h"
#include "platform/files/nrbf_string_stream.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"
#include "tests/platform/storage/temp_folder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace gameflow {
namespace {

using platform::testing_support::ReadBytes;
using platform::testing_support::TempFolder;
using platform::testing_support::WriteBytes;

struct OneField {
    // The default differs from the 5 in TwoFields, so a loaded 1 can only have come from the file.
    int a = 1;
    // Saving and loading both go through this one visit, which is why the field is handed over by
    // reference and the method is not const.
    void VisitFields(platform::FieldVisitor& v) { platform::Field(v, "a", a); }
};

struct TwoFields {
    // Doubles as a marker: a load that fails or finds nothing must leave 5 and 2 in place.
    int a = 5;
    int b = 2;
    void VisitFields(platform::FieldVisitor& v) {
        platform::Field(v, "a", a);
        platform::Field(v, "b", b);
    }
};

struct Text {
    std::string text;
    void VisitFields(platform::FieldVisitor& v) { platform::Field(v, "text", text); }
};

class IOManagerTest : public ::testing::Test {
protected:
    IOManagerTest() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
        platform::DataFiles::Install(folder.Path());
        engine.SetBuildList({{"Saves", [this](platform::Engine& e, platform::Scene& s) {
                                  store = &e.CreateNode("IO", s).AddScript<IOManager>();
                                  return true;
                              }}});
        // Runs the build function above at once, so the store is set before a test body starts.
        EXPECT_TRUE(engine.LoadSceneNow(0));
    }

    std::filesystem::path Scriptables() const { return folder.Path() / "Scriptables"; }

    // Members are destroyed in reverse order, so the engine goes first, while the log it writes to
    // and the folder still exist.
    TempFolder folder;
    platform::LogCapture log;
    platform::Engine engine;
    IOManager* store = nullptr;
};

TEST_F(IOManagerTest, ASaveOfOneIntegerIsThe31ByteStreamAndLoadsOverNamedFieldsOnly) {
    EXPECT_FALSE(store->IsSaveDirectory("slot")) << "a fresh install has no folder";
    OneField saved;
    store->Save("slot", saved);
    const std::string bytes = ReadBytes(Scriptables() / "slot");
    ASSERT_EQ(bytes.size(), 31u);
    EXPECT_EQ(bytes, platform::WriteNrbfStringStream("{\"a\":1}"));
    // The length prefix of the text: {"a":1} has 7 characters. They fill bytes 23 to 29, and the
    // closing record, 11, is byte 30, which makes 31.
    EXPECT_EQ(bytes[22], 7);
    EXPECT_EQ(bytes.back(), 11);
    EXPECT_TRUE(store->IsSaveDirectory("ignored"));

    TwoFields loaded;
    store->Load("slot", loaded);
    EXPECT_EQ(loaded.a, 1);
    EXPECT_EQ(loaded.b, 2) << "a field the text does not name keeps its value";
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(IOManagerTest, TheFolderComesWithTheFirstCheckOrLoad) {
    TwoFields untouched;
    // Loading a name that was never saved creates the folder all the same, logs the missing save
    // once and leaves the object alone.
    store->Load("nothing", untouched);
    EXPECT_TRUE(store->IsSaveDirectory(""));
    EXPECT_EQ(untouched.a, 5);
    EXPECT_EQ(log.CountText(IOManager::kMissingSave), 1u);
}

TEST_F(IOManagerTest, DeletingTwiceDeletesThenWarns) {
    OneField saved;
    store->Save("slot", saved);
    store->Delete("slot");
    EXPECT_FALSE(std::filesystem::exists(Scriptables() / "slot"));
    EXPECT_EQ(log.CountText(IOManager::kMissingSave), 0u);
    store->Delete("slot");
    EXPECT_EQ(log.CountText(IOManager::kMissingSave), 1u);
}

TEST_F(IOManagerTest, ASecondSaveReplacesTheFirstWhole) {
    Text text{"a long first text that the second is shorter than"};
    store->Save("slot", text);
    text.text = "short";
    store->Save("slot", text);
    Text loaded;
    store->Load("slot", loaded);
    EXPECT_EQ(loaded.text, "short");
    // Counts the folder's entries: the temporary that a save writes under ".writing" must be gone
    // once the save is done.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Scriptables()),
                            std::filesystem::directory_iterator()),
              1)
        << "nothing is left beside the file";
}

struct BadFile {
    const char* name;
    std::string bytes;
};

class UnreadableSaves : public IOManagerTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnreadableSaves, FailTheLoadAndLeaveTheObject) {
    // A fresh install has no folder, so it is created before the bytes are planted there without
    // going through Save.
    store->CheckDirectory("");
    WriteBytes(Scriptables() / "slot", GetParam().bytes);
    TwoFields object;
    store->Load("slot", object);
    EXPECT_EQ(object.a, 5);
    EXPECT_EQ(object.b, 2);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
}

// Each case breaks a different layer: the stream, the JSON inside an intact stream, or the kind of
// a field. Cut at 25 bytes, the stream still announces 7 characters but carries only 2.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSaves,
    ::testing::Values(BadFile{"NotAStream", "{\"a\":1}"},
                      BadFile{"CutShort",
                              platform::WriteNrbfStringStream("{\"a\":1}").substr(0, 25)},
                      BadFile{"NotJson", platform::WriteNrbfStringStream("a=1")},
                      BadFile{"WrongKind", platform::WriteNrbfStringStream("{\"a\":\"one\"}")},
                      BadFile{"Empty", ""}),
    [](const auto& param) { return std::string(param.param.name); });

// The label is separate because a test name must be plain letters and digits, which the refused
// names are not.
struct RefusedName {
    const char* label;
    std::string name;
};

class RefusedNames : public IOManagerTest, public ::testing::WithParamInterface<RefusedName> {};

TEST_P(RefusedNames, AreRefusedWithOneErrorAndNothingTouched) {
    // A file outside the folder that a traversal would reach.
    WriteBytes(folder.Path() / "prefs", "keep");
    OneField saved;
    store->Save(GetParam().name, saved);
    TwoFields loaded;
    store->Load(GetParam().name, loaded);
    store->Delete(GetParam().name);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 3u) << "one line per call";
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0u);
    EXPECT_TRUE(log.Contains("Nom de sauvegarde refusé"));
    EXPECT_EQ(loaded.a, 5);
    EXPECT_EQ(ReadBytes(folder.Path() / "prefs"), "keep");
    // An accepted Save or Load would have created the folder, so the name has to be refused before
    // that step.
    EXPECT_FALSE(std::filesystem::exists(Scriptables())) << "nothing was created or written";
    EXPECT_FALSE(IOManager::IsValidSaveName(GetParam().name));
}

// The explicit length 6 keeps the NUL inside the name; without it the string would end at "slot",
// which is valid. Names of 248 fail because ".writing" adds 8, and 256 exceeds the 255 a file name
// may have.
INSTANTIATE_TEST_SUITE_P(
    Names, RefusedNames,
    ::testing::Values(RefusedName{"Parent", "../prefs"}, RefusedName{"DotDot", ".."},
                      RefusedName{"Dot", "."}, RefusedName{"Absolute", "/tmp/slot"},
                      RefusedName{"Separator", "a/b"}, RefusedName{"Backslash", "a\\b"},
                      RefusedName{"Nul", std::string("slot\0x", 6)},
                      RefusedName{"Newline", "slot\n"}, RefusedName{"Empty", ""},
                      RefusedName{"WriteBuffer", "slot.writing"},
                      RefusedName{"TooLong", std::string(256, 'n')},
                      // Each would be a file name, but its temporary with ".writing" would not.
                      RefusedName{"NoRoomForTheTemporary", std::string(248, 'n')},
                      RefusedName{"LongestFileName", std::string(255, 'n')}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(IOManagerTest, OrdinaryNamesWithDotsAndSpacesAreKeptAsTheyAre) {
    OneField saved;
    // The near misses of the refused names: "..slot" only starts with dots, and 247 + 8 = 255 just
    // leaves room for the temporary.
    for (const std::string& name :
         {std::string("slot.json"), std::string("..slot"), std::string("my save 2"),
          std::string("été"), std::string(247, 'n')}) {
        store->Save(name, saved);
        EXPECT_TRUE(std::filesystem::exists(Scriptables() / name)) << name;
    }
    EXPECT_EQ(log.Entries().size(), 0u);
}

// The child saves two contents in turn as fast as it can, and tells the parent after each; the
// parent kills it at a different point each round and then loads.
TEST_F(IOManagerTest, AKillDuringSavesLeavesOneWholeSave) {
    // Different letters and lengths, so a cut or mixed file equals neither text.
    const std::string first(200000, 'a');
    const std::string second(150000, 'b');
    Text text{first};
    store->Save("slot", text);
    for (int round = 0; round < 20; ++round) {
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        // The child works on a copy of the store that points at the same folder; its log is a copy
        // too, so the error count below covers the parent's loads alone.
        const pid_t pid = fork();
        if (pid == 0) {
            close(acks[0]);
            Text mine;
            for (int i = 0;; ++i) {
                mine.text = i % 2 == 0 ? second : first;
                store->Save("slot", mine);
                const char ack = 'k';
                if (write(acks[1], &ack, 1) != 1) {
                    // Leaves without running the destructors and exit handlers of the copied
                    // process, which belong to the parent.
                    _exit(1);
                }
            }
        }
        // With the parent's write end closed, a child that dies early makes the read return 0 and
        // fail the test instead of blocking it forever.
        close(acks[1]);
        char ack = 0;
        // Waits for 1 to 5 finished saves, then 0 to 1200 microseconds more. The cycles of 5 and 7
        // do not repeat a pair within 20 rounds, so the kill point keeps shifting.
        for (int i = 0; i <= round % 5; ++i) {
            ASSERT_EQ(read(acks[0], &ack, 1), 1);
        }
        usleep(static_cast<useconds_t>(200 * (round % 7)));
        kill(pid, SIGKILL);
        int status = 0;
        // Once reaped, the child can no longer write while the parent loads.
        waitpid(pid, &status, 0);
        close(acks[0]);
        // Confirms that the kill ended the child, and not its own exit after a failed write.
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        Text loaded;
        store->Load("slot", loaded);
        ASSERT_TRUE(loaded.text == first || loaded.text == second)
            << "round " << round << ": " << loaded.text.size() << " bytes";
        ASSERT_EQ(log.Count(platform::LogLevel::Error), 0u) << "round " << round;
    }
}

} // namespace
} // namespace gameflow
