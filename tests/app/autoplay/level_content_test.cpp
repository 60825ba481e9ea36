// Content read in proportion to what is played: the bot plays two levels of the project's own
// game from stored level 3, and each level has read only its own letter's two meshes (the next
// one's read ahead) while every other letter of the level table stays unread.
#include "app/autoplay/autoplay_runner.h"
#include "gameflow/storage_manager.h"
#include "platform/content/content_library.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/storage/temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tuft::autoplay {
namespace {

using platform::testing_support::TempFolder;

constexpr const char* kLetters = "meshes/letters/";

std::vector<std::string> Letters(const std::vector<std::string>& files) {
    std::vector<std::string> letters;
    std::copy_if(files.begin(), files.end(), std::back_inserter(letters),
                 [](const std::string& file) { return file.rfind(kLetters, 0) == 0; });
    return letters;
}

std::vector<std::string> LetterFiles(std::initializer_list<char> letters) {
    std::vector<std::string> files;
    for (const char letter : letters) {
        files.push_back(std::string(kLetters) + letter + "_start.gltf");
        files.push_back(std::string(kLetters) + letter + "_target.gltf");
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Notes which letter meshes had been read each time a level finished.
class ReadByTheEnd final : public AutoplayListener {
public:
    explicit ReadByTheEnd(platform::Engine& engine) : m_engine(engine) {}
    void LevelFinished(const LevelOutcome& /*level*/) override {
        atEnd.push_back(Letters(platform::ContentLibrary::Of(m_engine).ReadMeshFiles()));
    }
    std::vector<std::vector<std::string>> atEnd;

private:
    platform::Engine& m_engine;
};

TEST(LevelContent, ALevelReadsOnlyTheLetterMeshesItPlays) {
    TempFolder folder;
    std::string error;
    std::optional<cli::GameSession> session =
        testing_support::OpenTestGameSession(folder.Path(), error);
    ASSERT_TRUE(session) << error;
    platform::Engine& engine = *session->engine;
    engine.Prefs().SetInt(gameflow::StorageManager::kCurrentLevelKey, 3);
    platform::ContentLibrary& content = platform::ContentLibrary::Of(engine);

    ReadByTheEnd watcher(engine);
    AutoplayOptions run;
    run.levels = 2;
    const AutoplayResult result = RunAutoplay(engine, run, &watcher);
    ASSERT_TRUE(result.Ok()) << result.failure;
    ASSERT_EQ(watcher.atEnd.size(), 2u);

    // The level table names all 26 letters; the first level read D's meshes only, the second
    // E's as well. F's were asked for ahead of the level after, and stay unread until it starts.
    EXPECT_EQ(watcher.atEnd[0], LetterFiles({'d'}));
    EXPECT_EQ(watcher.atEnd[1], LetterFiles({'d', 'e'}));
    EXPECT_EQ(Letters(content.PendingMeshFiles()).size(), 2u * 26u - 4u);
}

} // namespace
} // namespace tuft::autoplay
