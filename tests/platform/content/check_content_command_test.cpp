// `tuft check-content`, run in process through the command table: the project's own content is
// clean, a folder of broken content gets one line for each problem, all of them, and the game's
// own rules (the unlock order of the level table's choices) are checked once a scene is wired.
#include "app/cli/dispatch.h"
#include "app/cli/options.h"
#include "content_fixture.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace platform::testing {
namespace {

// Runs the command line in this process, against folders of small made-up content, and compares
// what it prints and returns. A test writes files below the fixture's Root(), passes that folder
// to CheckContent, and reads the captured streams from an Outcome. Problem lines are expected on
// standard output, the summary or a refused argument on standard error. Exit code 0 stands for
// clean content, 1 for problems found and 2 for arguments the command cannot work with. The
// table-driven tests that write content empty the shared folder before each case, so no case sees
// the files of another.
struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

// The arguments come by value, so putting the command name in front changes only this copy: {"a",
// "b"} runs as "check-content a b". The callback given to RunTuft answers every lookup with no
// value, so an outcome rests on the arguments and the content alone.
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
    // No folder is passed, so the command falls back on its default content. Standard output must
    // stay empty here because the summary, even a good one, goes to standard error.
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("no problems"), std::string::npos) << outcome.err;
}

// Adds nothing to ContentTest; a test suite takes the name of its fixture class, so the subclass
// is what gives these tests a suite of their own with the scratch folder and Write.
class CheckContentFolder : public ContentTest {};

TEST_F(CheckContentFolder, EveryProblemOfABrokenFolderIsOneLine) {
    // Boot is the only scene of the four that is sound and uses only sound files. The order of
    // this list matters, as the expected scene problems follow it.
    Write("build_list.json", R"({"scenes": [
        {"name": "Boot", "document": "scenes/boot.json"},
        {"name": "Broken", "document": "scenes/broken.json"},
        {"name": "Other", "document": "scenes/other.json"},
        {"name": "Missing", "document": "scenes/missing.json"}]})");
    Write("scenes/boot.json",
          R"({"nodes": [{"name": "Boot", "scripts": [{"type": "SceneLoader"}]}]})");
    Write("scenes/broken.json", R"({"nodes": [{"name": "Game", "children": [
        {"name": "Letter", "scripts": [{"type": "Flyer"}]}]}]})");
    // This scene is well formed itself; its problem lies in the template it uses, so the expected
    // line names templates/two.json and only mentions the scene as its user.
    Write("scenes/other.json", R"({"nodes": [{"name": "Root", "children": [
        {"template": "templates/two.json", "name": "T"}]}]})");
    Write("templates/two.json", R"({"nodes": [{"name": "One"}, {"name": "Two"}]})");
    // A sound template that no scene uses. It is counted among the checked files but gets no line,
    // as does meshes/quad.gltf below.
    Write("templates/good.json", R"({"nodes": [{"name": "Good"}]})");
    Write("meshes/empty.gltf", R"({"asset": {"version": "2.0"}})");
    Write("meshes/quad.gltf", MakeTestGltf().embedded);
    Write("sprites/orphan.png.json", R"({"pixelsPerUnit": 10})");
    // Neither reported nor counted: a folder whose name starts with a dot is passed over.
    Write("sprites/.hidden/notes.txt", "tools keep their files here");
    Write("fonts/bad.ttf", "xx");
    Write("textures/faces/bad.png", "GIF8");
    Write("resources/bad.json", R"({"type": "Nope"})");

    const Outcome outcome = CheckContent({Root().string()});
    // The whole text is compared, so order is tested too: first the scenes as the build list has
    // them, with the broken template at the place of the scene that uses it, then the remaining
    // files by folder name, from fonts to textures.
    EXPECT_EQ(outcome.out,
              "scenes/broken.json: Game/Letter: unknown script type 'Flyer'\n"
              // Listed once, by its own line, with the scene that uses it.
              "templates/two.json: a template holds exactly one root node, not 2 (used by "
              "scenes/other.json)\n"
              "scenes/missing.json: no such file\n"
              "fonts/bad.ttf: not a TrueType font: the file is too short\n"
              "meshes/empty.gltf: the file holds no mesh\n"
              "resources/bad.json: unknown data asset type 'Nope'\n"
              "sprites/orphan.png.json: sprite settings without their image sprites/orphan.png\n"
              "textures/faces/bad.png: not a PNG image\n");
    EXPECT_EQ(outcome.exitCode, 1);
    // The 12 are four scenes (the missing one included), two templates, two meshes, and one file
    // each from sprites, fonts, textures and resources. The build list and the hidden file are not
    // counted. A new file in this test changes the number.
    EXPECT_EQ(outcome.err, "tuft check-content: 12 scenes and files checked, 8 problems\n");
}

// A game scene: the game manager, the level table (level 1 asks for eye 2 and mouth 1) and, when
// wired, the unlock progression of eyes and mouths and the two rows that lock by it.
std::string GameScene(bool wired) {
    // This fragment and the next end in a comma because the GameManager node always follows them
    // in the array; leaving both out still gives valid JSON.
    const std::string progress = R"({"name": "Managers", "scripts": [{"type": "ProgressManager",
        "fields": {"progressItems": [
            {"category": "foo1", "playerPrefKey": "UNLOCK_EYES", "minMaxLevel": {"x": 1, "y": 6}},
            {"category": "foo2", "playerPrefKey": "UNLOCK_MOUTHS", "minMaxLevel": {"x": 1, "y": 6}}
        ]}}]},)";
    // The category names tie each row to its progress item (foo1 for eyes, foo2 for mouths), and
    // ids 5 and 6 are what the selectors below refer to. Change either side only together with the
    // other.
    const std::string rows = R"({"name": "Rows", "children": [
        {"name": "Eyes", "scripts": [{"id": 5, "type": "HorizontalScroller",
            "fields": {"useProgressSystem": true, "progressCat": "foo1"}}]},
        {"name": "Mouths", "scripts": [{"id": 6, "type": "HorizontalScroller",
            "fields": {"useProgressSystem": true, "progressCat": "foo2"}}]}]},)";
    // Left out of the unwired scene, where no script has id 5 or 6 and the references would have
    // no target.
    const std::string selectors =
        wired ? R"("EyesSelector": {"ref": 5}, "MouthSelector": {"ref": 6}, )" : "";
    // Keys and values pair up by position, so level 1 gets eye 2 and mouth 1, and level 2 gets eye
    // 1 and mouth 1. The level table is the same in both scenes; only the wiring differs.
    return R"({"nodes": [)" + (wired ? progress + rows : std::string()) +
           R"({"name": "GameManager", "scripts": [{"type": "GameManager", "fields": {)" +
           selectors + R"("CurrentLevel": {"ref": 10}}}]},
        {"name": "Level", "scripts": [{"id": 10, "type": "StepManager", "fields": {
            "m_LevelsMesh": {"keyData": [0, 1, 2],
                "valueData": [{"CorrectEye": 0, "CorrectMouth": 0},
                              {"CorrectEye": 2, "CorrectMouth": 1},
                              {"CorrectEye": 1, "CorrectMouth": 1}]}}}]}]})";
}

TEST_F(CheckContentFolder, LevelsAskingForItemsStillLockedAreProblemsOnceTheSceneIsWired) {
    Write("build_list.json", R"({"scenes": [
        {"name": "Unwired", "document": "scenes/unwired.json"},
        {"name": "Game", "document": "scenes/game.json"}]})");
    // Holds the same early choices as the wired scene and must give no line, since without the
    // progression there is no unlock order to hold them against.
    Write("scenes/unwired.json", GameScene(false));
    Write("scenes/game.json", GameScene(true));

    const Outcome outcome = CheckContent({Root().string()});
    // Each locked choice is a line of its own, so level 1 gives two. Level 2 gives none: its mouth
    // 1 is unlocked from level 2, just in time.
    EXPECT_EQ(outcome.out, "scenes/game.json: Level/StepManager: m_LevelsMesh: level 1 asks for "
                           "eye 2, unlocked from level 3\n"
                           "scenes/game.json: Level/StepManager: m_LevelsMesh: level 1 asks for "
                           "mouth 1, unlocked from level 2\n");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err, "tuft check-content: 2 scenes and files checked, 2 problems\n");
}

// The level folder the letter baker writes: its table and letter records are read as the game
// reads its level table, and a broken picture they share is one problem, naming both.
TEST_F(CheckContentFolder, TheLevelFolderIsReadAndABrokenFileItSharesIsListedOnce) {
    Write("build_list.json", R"({"scenes": [{"name": "Boot", "document": "scenes/boot.json"}]})");
    Write("scenes/boot.json", R"({"nodes": [{"name": "Boot"}]})");
    // A PNG signature takes 8 bytes and the header chunk 25 (length 4, type 4, data 13, CRC 4), so
    // cutting at 33 ends the file on a chunk boundary. The header still reads well, and the fault
    // found is the missing end chunk.
    const Bytes header = [] {
        Bytes png = MakePng(1, 1, {1, 2, 3, 4});
        png.resize(33); // the signature and the header chunk, nothing after
        return png;
    }();
    Write("sprites/header_only.png", header);
    // The same text goes into the level table and into letter a, which makes both of them users of
    // the one broken picture.
    const std::string record = R"({"ReferenceImage": {"asset": "sprites/header_only.png"},
        "CorrectColor": 1})";
    Write("levels/level_table.json",
          R"({"keyData": [0, 1], "valueData": [)" + record + R"(, {"CorrectEye": "two"}]})");
    Write("levels/letters/a.json", R"({"level": 0, "letter": "A", "record": )" + record + "}");
    Write("levels/letters/b.json", R"({"level": 1, "letter": "B", "record": {"CorrectEye": 2}})");
    // Has no "record", so the file fails on its shape before there is anything to compare with the
    // table.
    Write("levels/letters/c.json", R"({"level": 2, "letter": "C"})");

    const Outcome outcome = CheckContent({Root().string()});
    EXPECT_EQ(outcome.out,
              "sprites/header_only.png: not a readable PNG image: the file ends before its IEND "
              "chunk (used by levels/level_table.json, levels/letters/a.json)\n"
              "levels/letters/c.json: expected {\"level\": N, \"letter\": \"A\", \"record\": "
              "{...}}\n");
    EXPECT_EQ(outcome.exitCode, 1);

    // A table of the right shape whose records the letters disagree with.
    Write("sprites/header_only.png", MakePng(1, 1, {1, 2, 3, 4}));
    // The keys are stored out of order on purpose: level 1 has {"CorrectEye": 2}, which agrees
    // with letter b, and level 0 has {"CorrectColor": 3}, which does not agree with letter a.
    // Matching by position instead of by key would report the wrong letters.
    Write("levels/level_table.json", R"({"keyData": [1, 0], "valueData": [{"CorrectEye": 2},
        {"CorrectColor": 3}]})");
    // Its shape problem was covered above and would add a second line to the output compared next.
    std::filesystem::remove(Root() / "levels/letters/c.json");
    const Outcome stale = CheckContent({Root().string()});
    EXPECT_EQ(stale.out, "levels/letters/a.json: its record is not the level table's record of "
                         "level 0 (bake the letters again)\n");

    // Two entries allow levels 0 and 1 only, so key 2 at index 1 is refused. The letters now
    // differ from the empty records as well, yet the table's line is the only one expected: they
    // are not compared with a table whose keys are wrong.
    Write("levels/level_table.json", R"({"keyData": [0, 2], "valueData": [{}, {}]})");
    EXPECT_EQ(CheckContent({Root().string()}).out,
              "levels/level_table.json: keyData[1]: level 2 is repeated or outside 0 to 1\n");
}

// The system's font with a line one unit high (ascent 1, descent 0), which scales every glyph up
// by the whole text height.
std::string TallFont() {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::string font{std::istreambuf_iterator<char>(in), {}};
    // Font files store numbers with the high byte first: bytes 01 00 give 256. The casts matter
    // because a plain char may be signed, and a byte of 0x80 or more would then spread its sign
    // over the result.
    const auto u16 = [&](std::size_t at) -> std::size_t {
        return static_cast<unsigned char>(font[at]) << 8 | static_cast<unsigned char>(font[at + 1]);
    };
    // The number of tables stands at byte 4, and their 16-byte entries start at byte 12, each
    // opening with a four-letter tag.
    for (std::size_t i = 0; i < u16(4); ++i) {
        if (font.compare(12 + 16 * i, 4, "hhea") == 0) {
            // A table's offset is 8 bytes into its entry, hence 12 + 8 = 20 for the high half and
            // 22 for the low half. For i = 1 the tag is at 28 and the offset at 36.
            const std::size_t hhea = u16(20 + 16 * i) << 16 | u16(22 + 16 * i);
            // Ascent and descent are two 16-bit values from byte 4 of the table, set here to 1 and
            // 0. The explicit length 4 is needed because the literal starts with a zero byte:
            // without it the string would be empty and the replace would delete four bytes,
            // shifting the rest of the font.
            font.replace(hhea + 4, 4, std::string("\0\1\0\0", 4));
        }
    }
    return font;
}

// Content that reading must refuse rather than crash on, hang on or read from outside the folder:
// each is one problem line naming the file, and the rest of the folder is still checked.
TEST_F(CheckContentFolder, FilesThatCannotBeReadSafelyAreProblemsNamingTheFile) {
    const std::string boot = R"({"name": "Boot", "document": "scenes/boot.json"})";
    // Far deeper than the limit of 512, so the parser has to stop at the 513th bracket, which is
    // the byte the expected messages name, instead of recursing to the end.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string link = "is a symbolic link; content is read only from regular files inside "
                             "the content folder";
    // Besides the markers named below, a `text` of "font:tall" stands for the bytes TallFont()
    // returns. Any other text is written to the file as it is.
    const struct {
        std::string what;
        std::string list; // the build list's scenes after Boot
        std::string file; // written with `text`, unless a link or a pipe
        std::string text; // "link:TARGET" or "pipe"
        std::string problem;
    } cases[] = {
        {"a scene nested 100,000 deep", R"(, {"name": "Deep", "document": "scenes/deep.json"})",
         "scenes/deep.json", deep,
         "scenes/deep.json: not valid JSON: arrays and objects nested more than 512 deep, at byte "
         "513"},
        {"a sprite that is a pipe", "", "sprites/pipe.png", "pipe",
         "sprites/pipe.png: not a regular file (a device, pipe or socket is never read)"},
        {"a sprite linked to an endless device", "", "sprites/zero.png", "link:/dev/zero",
         "sprites/zero.png: 'sprites/zero.png' " + link},
        {"a mesh linked to a file outside", "", "meshes/out.gltf", "link:/etc/hostname",
         "meshes/out.gltf: 'meshes/out.gltf' " + link},
        // Its glyphs would be thousands of pixels tall at the game's text height.
        {"a font the game cannot bake", "", "fonts/tall.ttf", "font:tall",
         "fonts/tall.ttf: font 'tall': glyph 4 is too large to bake at this size"},
        {"a letter record nested 100,000 deep", "", "levels/letters/a.json", deep,
         "levels/letters/a.json: not valid JSON: arrays and objects nested more than 512 deep, "
         "at byte 513"},
    };
    for (const auto& c : cases) {
        // Clears the files of the case before, which would otherwise add their own problems. Write
        // makes the folders again.
        std::filesystem::remove_all(Root());
        // A non-empty c.list starts with its own comma, so it can follow the Boot entry directly.
        Write("build_list.json", R"({"scenes": [)" + boot + c.list + "]}");
        Write("scenes/boot.json", R"({"nodes": [{"name": "Boot"}]})");
        const std::filesystem::path path = Root() / c.file;
        // Write makes missing folders by itself, but mkfifo and create_symlink fail without them.
        std::filesystem::create_directories(path.parent_path());
        if (c.text == "pipe") {
            // Nothing ever writes to this pipe, so a checker that simply opened it for reading
            // would wait without end, and the test would hang rather than fail.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        } else if (c.text == "font:tall") {
            Write(c.file, TallFont());
        } else if (c.text.rfind("link:", 0) == 0) {
            // Drops the five characters of "link:", so "link:/dev/zero" points at /dev/zero.
            std::filesystem::create_symlink(c.text.substr(5), path);
        } else {
            Write(c.file, c.text);
        }
        const Outcome outcome = CheckContent({Root().string()});
        // Looks for the line anywhere in the output. The added newline makes sure that the message
        // ends where expected.
        EXPECT_NE(outcome.out.find(c.problem + "\n"), std::string::npos) << c.what << "\n"
                                                                         << outcome.out;
        EXPECT_EQ(outcome.exitCode, 1) << c.what;
    }
}

// What the game could not use, or could not reach, even where each file reads as its format.
TEST_F(CheckContentFolder, ContentTheGameCannotUseIsAProblemNamingTheFile) {
    // Problems of the build list itself are reported under its full path, unlike those of other
    // files, which are named relative to the content folder.
    const std::string list = (Root() / "build_list.json").string();
    const std::string boot = R"({"name": "Boot", "document": "scenes/boot.json"})";
    // A binary model is used because JSON has no way to write NaN or infinity, while the raw bytes
    // of a float can hold both. The offset skips the 4 bytes of the vertex's x.
    const auto glbWithPosition = [](float value) {
        const TestGltf gltf = MakeTestGltf();
        Bytes glb = gltf.binary;
        // The first vertex's y, in the buffer that ends the file.
        std::memcpy(glb.data() + (glb.size() - gltf.buffer.size()) + 4, &value, sizeof value);
        return std::string(glb.begin(), glb.end());
    };
    const std::string badCrc = [] {
        Bytes png = MakePng(1, 1, {1, 2, 3, 4});
        // The CRC follows 8 bytes of signature, 4 of length, 4 of type and 13 of data, so its
        // first byte is at index 29. Flipping all its bits is sure to change it.
        png[29] ^= 0xFF; // the header chunk's CRC
        return std::string(png.begin(), png.end());
    }();
    // Where `file` is empty, the fault is in the build list itself. `problem` needs to be only the
    // start of the output, so the last two rows stop after the file name or the format's name.
    const struct {
        std::string what;
        std::string scenes; // the build list's "scenes" array
        std::string file;
        std::string text;
        std::string problem;
    } cases[] = {
        {"a build list without scenes", "[]", "", "",
         list + ": the \"scenes\" array names no scene"},
        {"two scenes of one name", "[" + boot + ", " + boot + "]", "", "",
         list + ": scenes[1]: a second scene named 'Boot'"},
        {"a document outside the content folder",
         "[" + boot + R"(, {"name": "Out", "document": "../out.json"}])", "", "",
         list + ": scenes[1]: document: '../out.json' is not a path inside the content folder"},
        {"a vertex at no number", "[" + boot + "]", "meshes/nan.glb",
         glbWithPosition(std::numeric_limits<float>::quiet_NaN()),
         "meshes/nan.glb: mesh 0 primitive 0: POSITION 0 is not a finite point"},
        {"a vertex at infinity", "[" + boot + "]", "meshes/far.glb",
         glbWithPosition(std::numeric_limits<float>::infinity()),
         "meshes/far.glb: mesh 0 primitive 0: POSITION 0 is not a finite point"},
        {"a damaged image", "[" + boot + "]", "sprites/damaged.png", badCrc,
         "sprites/damaged.png: not a readable PNG image: chunk 0 (IHDR) fails its CRC check"},
        {"a timeline that is not one", "[" + boot + "]", "timelines/tap.json",
         R"({"screen": {"width": 10, "height": 10}, "events": [{"t": "soon"}]})",
         "timelines/tap.json: input timeline: "},
        {"a catalogue without mouths", "[" + boot + "]", "items/catalogue.json",
         R"({"colours": [], "eyes": []})", "items/catalogue.json: "},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(Root());
        Write("build_list.json", R"({"scenes": )" + c.scenes + "}");
        Write("scenes/boot.json", R"({"nodes": [{"name": "Boot"}]})");
        if (!c.file.empty()) {
            Write(c.file, c.text);
        }
        const Outcome outcome = CheckContent({Root().string()});
        // rfind with position 0 can match only at the start, so the expected problem has to come
        // first in the output.
        EXPECT_EQ(outcome.out.rfind(c.problem, 0), 0u) << c.what << "\n" << outcome.out;
        EXPECT_EQ(outcome.exitCode, 1) << c.what;
    }
}

// A scene the checker rejects for the game's own rules fails a run of it with --fail-on-error
// too: the project's menu flow without its last entry, so that the end screen's entry is last.
TEST_F(CheckContentFolder, ARunFailsOnErrorWhereTheCheckerRejectsTheScene) {
    // Both runs below keep their data here, away from any real saves.
    const testing_support::TempFolder saves;
    // Runs the game for two frames and returns its exit code. Only the content folder differs
    // between calls, so a different code comes from the content. Code 2 would mean that the
    // command line was refused, which says nothing about the scene.
    const auto run = [&saves](const std::string& content) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = tuft::cli::RunTuft(
            {"--data-dir", saves.Path().string(), "--content", content, "run", "--scene", "10",
             "--frames", "2", "--fail-on-error"},
            [](std::string_view) { return std::optional<std::string>(); }, out, err);
        EXPECT_NE(code, 2) << out.str() << err.str();
        return code;
    };
    // The untouched content has to pass first; otherwise the failure at the end would not show
    // that the edit caused it.
    EXPECT_EQ(run(std::string(tuft::cli::DefaultContentDir())), 0);

    // The edit is made on a copy, so the project's own files stay as they are. Without the
    // recursive option the scenes folder would not be copied.
    std::filesystem::copy(tuft::cli::DefaultContentDir(), Root(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path flowFile = Root() / "scenes/menu_flow.json";
    nlohmann::json flow = nlohmann::json::parse(std::ifstream(flowFile));
    std::size_t trimmed = 0;
    // A std::function rather than an auto lambda, because the body calls itself through the
    // captured name to reach scripts at any depth.
    const std::function<void(nlohmann::json&)> trim = [&](nlohmann::json& node) {
        if (node.contains("scripts")) {
            for (nlohmann::json& script : node["scripts"]) {
                if (script["type"] == "ScreenStepManager") {
                    nlohmann::json& steps = script["fields"]["screenSteps"];
                    // Needs a list with at least one entry, as size() - 1 would wrap round on an
                    // empty one.
                    steps.erase(steps.size() - 1);
                    ++trimmed;
                }
            }
        }
        if (node.contains("children")) {
            for (nlohmann::json& child : node["children"]) {
                trim(child);
            }
        }
    };
    for (nlohmann::json& node : flow["nodes"]) {
        trim(node);
    }
    // With no match the scene would be unchanged, and the checks below would fail for a reason
    // that is hard to see.
    ASSERT_EQ(trimmed, 1u);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the checker reads it.
    std::ofstream(flowFile, std::ios::trunc) << flow.dump();

    const Outcome checked = CheckContent({Root().string()});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_NE(checked.out.find("scenes/menu_flow.json: MenuFlow/ScreenStepManager: screenSteps: "
                               "entry 4 shows the end screen and is the last entry"),
              std::string::npos)
        << checked.out;
    // The same run that returned 0 above now returns 1, so the checker and the game agree about
    // this scene.
    EXPECT_EQ(run(Root().string()), 1);
}

TEST_F(CheckContentFolder, AFolderThatIsNotThereOrBadArgumentsExitTwo) {
    // Mistakes in the call itself, found before any content is read: they go to standard error
    // with code 2 and leave standard output empty.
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
    // The fixture's folder exists but has nothing in it. That is a fault of the content, not of
    // the call, so it gives code 1 and a line on standard output.
    const Outcome empty = CheckContent({Root().string()});
    EXPECT_EQ(empty.exitCode, 1) << "a folder without a build list is a problem";
    EXPECT_EQ(empty.out, (Root() / "build_list.json").string() + ": cannot read the build list\n");
}

} // namespace
} // namespace platform::testing
