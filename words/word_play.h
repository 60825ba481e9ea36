// WordPlay: a typed word put in play in a running game. It reads the word's glyphs, starts their
// bake on the worker (word_baker.h; a repeated glyph is baked once and played at each of its
// places), and gives the game's level flow the word's levels (gameflow/word_levels.h): each bake,
// once finished, becomes the engine's meshes and sprites on the main thread, under content paths
// of its own ("words/..."), so the level plays exactly as a table level does.
//
// The choice of colour, eyes and mouth follows the unlock order from where the player stands:
// the word's first glyph is chosen as the table's level CurrentLevel would be, the next as the one
// after it, and so on, so that a level asks only for items unlocked by the time it is played.
//
// Main thread only (the worker is the baker's). The word stays in play until this is destroyed.
// Relies on the letter bake, the engine's content readers (glTF, PNG, sprite settings) and asset
// registry, the saves, and gameflow's WordLevels.
#pragma once

#include "gameflow/mesh_level.h"
#include "platform/scene/engine.h"
#include "words/word_baker.h"
#include "words/word_glyphs.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tuft::words {

class WordPlay {
public:
    // Puts `text` in play on `engine` (its content folder gives the item catalogue), or returns
    // nullptr with one line in `error`. `notice` gets the line naming glyphs the font lacks.
    static std::unique_ptr<WordPlay> Start(platform::Engine& engine, std::string_view text,
                                           std::string& error, std::string& notice);
    ~WordPlay();
    WordPlay(const WordPlay&) = delete;
    WordPlay& operator=(const WordPlay&) = delete;

    // The word's glyphs, one level each, in order.
    const std::vector<std::uint32_t>& Glyphs() const { return m_glyphs; }
    // Levels of the word still to play.
    int LevelsLeft() const;
    // Distinct glyphs baked so far, of how many.
    std::size_t BakesFinished() const { return m_baker->Finished(); }
    std::size_t BakeCount() const { return m_baker->Count(); }

    // Waits for the bake of the level at `index` (0 .. Glyphs().size() - 1), made or not.
    void WaitForBake(int index);
    // The level at `index`, made into engine assets once; waits for its bake when it is not done.
    // Throws std::runtime_error when its bake failed.
    gameflow::MeshLevel Level(int index);

private:
    WordPlay(platform::Engine& engine, std::vector<std::uint32_t> glyphs,
             std::vector<std::size_t> jobOf, std::unique_ptr<WordBaker> baker);
    // The bake job of the word's level `index`; throws std::out_of_range past the word.
    std::size_t JobOf(int index) const;

    platform::Engine* m_engine;
    std::vector<std::uint32_t> m_glyphs;
    std::vector<std::size_t> m_jobOf; // the bake job of each place of the word
    std::unique_ptr<WordBaker> m_baker;
    std::vector<std::optional<gameflow::MeshLevel>> m_levels; // by job, once made
};

} // namespace tuft::words
