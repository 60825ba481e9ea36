// WordLevels: the word a player felts, one level per glyph, and its progress, kept in the saves
// apart from the table's: "WORD" holds the word and "WORD_LEVEL" how many of its levels were
// completed. While a word is in play and unfinished, the step manager plays the word's level under
// WORD_LEVEL instead of the table's, and completing it advances WORD_LEVEL, never CurrentLevel:
// a word moves the unlocks only as every completed level does (one each, through the level
// complete event), never the player's place in the table.
//
// The levels come from a source that the word's owner gives (the glyphs are baked while the game
// runs, see words/): asked for a level, it returns it, waiting on the main thread only for one
// not baked yet. Per engine (EngineLocal), main thread only, like the rest of the game.
// Relies on the engine's PrefsStore and MeshLevel.
#pragma once

#include "gameflow/mesh_level.h"
#include "platform/scene/engine_local.h"

#include <functional>
#include <string>
#include <string_view>

namespace gameflow {

class WordLevels {
public:
    static constexpr std::string_view kWordKey = "WORD";
    static constexpr std::string_view kWordLevelKey = "WORD_LEVEL";

    // The word's level at `index` (0 .. Count() - 1); it may throw the engine's errors.
    using LevelSource = std::function<MeshLevel(int index)>;

    // The current engine's.
    static WordLevels& Current();

    // Puts `word` (of `count` levels, at least 1) in play. The same word as the saves hold, not
    // yet finished, goes on from its stored level; any other starts at its first level.
    void Begin(std::string word, int count, LevelSource source);
    // The table's levels again.
    void End();

    // A word is in play and has levels left.
    bool InPlay() const;
    const std::string& Word() const { return m_word; }
    int Count() const { return m_count; }
    // The word's levels completed so far: WORD_LEVEL.
    int Level() const;
    MeshLevel LevelAt(int index) const { return m_source(index); }
    // Advances WORD_LEVEL by one.
    void CompleteLevel();

private:
    static inline platform::EngineLocal<WordLevels> s_Current;

    std::string m_word;
    int m_count = 0;
    LevelSource m_source;
};

} // namespace gameflow
