// A word put in play on the real game: a repeated glyph is baked once and played at each of its
// places, every level is made of engine assets the level flow can show, and the word's progress
// lives under its own keys.
#include "gameflow/storage_manager.h"
#include "gameflow/word_levels.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/storage/temp_folder.h"
#include "words/word_play.h"

#include <gtest/gtest.h>

namespace tuft::words {
namespace {

using platform::testing_support::TempFolder;

class WordPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        m_session = testing_support::OpenTestGameSession(m_temp.Path() / "saves", error);
        ASSERT_TRUE(m_session) << error;
    }

    TempFolder m_temp;
    std::optional<cli::GameSession> m_session;
};

TEST_F(WordPlayTest, ARepeatedGlyphBakesOnceAndPlaysAtEachPlace) {
    std::string error;
    std::string notice;
    std::unique_ptr<WordPlay> word = WordPlay::Start(*m_session->engine, "ANNA", error, notice);
    ASSERT_TRUE(word) << error;
    EXPECT_EQ(word->Glyphs().size(), 4u);
    EXPECT_EQ(word->BakeCount(), 2u);

    const gameflow::MeshLevel first = word->Level(0);
    const gameflow::MeshLevel second = word->Level(1);
    const gameflow::MeshLevel third = word->Level(2);
    EXPECT_EQ(word->Level(3).Grass.Get(), first.Grass.Get());
    EXPECT_EQ(third.Grass.Get(), second.Grass.Get());
    EXPECT_NE(first.Grass.Get(), second.Grass.Get());
    for (const gameflow::MeshLevel* level : {&first, &second}) {
        ASSERT_NE(level->Grass.Get(), nullptr);
        ASSERT_NE(level->GrassAndPushed.Get(), nullptr);
        ASSERT_NE(level->OutlineLetter.Get(), nullptr);
        ASSERT_NE(level->ReferenceImage.Get(), nullptr);
        EXPECT_FALSE(level->m_VerticesToModifyIndex.empty());
    }
    EXPECT_EQ(word->BakesFinished(), 2u);
}

TEST_F(WordPlayTest, TheWordKeepsItsProgressApartFromTheTables) {
    platform::Engine& engine = *m_session->engine;
    engine.Prefs().SetInt(gameflow::StorageManager::kCurrentLevelKey, 7);
    std::string error;
    std::string notice;
    {
        std::unique_ptr<WordPlay> word = WordPlay::Start(engine, "Io", error, notice);
        ASSERT_TRUE(word) << error;
        gameflow::WordLevels& levels = gameflow::WordLevels::Current();
        EXPECT_TRUE(levels.InPlay());
        levels.CompleteLevel();
        EXPECT_EQ(word->LevelsLeft(), 1);
    }
    EXPECT_FALSE(gameflow::WordLevels::Current().InPlay());
    EXPECT_EQ(engine.Prefs().GetString(gameflow::WordLevels::kWordKey), "Io");
    EXPECT_EQ(engine.Prefs().GetInt(gameflow::WordLevels::kWordLevelKey), 1);
    EXPECT_EQ(engine.Prefs().GetInt(gameflow::StorageManager::kCurrentLevelKey), 7);

    // The same word again goes on where it was; another starts afresh.
    std::unique_ptr<WordPlay> again = WordPlay::Start(engine, "Io", error, notice);
    EXPECT_EQ(again->LevelsLeft(), 1);
    again.reset();
    std::unique_ptr<WordPlay> other = WordPlay::Start(engine, "Ok", error, notice);
    EXPECT_EQ(other->LevelsLeft(), 2);
    EXPECT_EQ(engine.Prefs().GetString(gameflow::WordLevels::kWordKey), "Ok");
}

} // namespace
} // namespace tuft::words
