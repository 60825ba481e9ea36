// WordBaker: bakes the glyphs of a word on one worker thread, in the word's order, so that the
// game's frames never wait for a bake: the first glyph is ready while a short wait shows, the
// others while the levels before them are played.
//
// Threads: the game is single-threaded and stays so. The worker touches only what the baker owns
// (the font bytes, the catalogue, the jobs) and each job's result slot; a slot is written once,
// under the lock, before it is marked done, and read only after that, so the main thread reads
// finished bakes without copying them and never sees one half-made. Nothing of the engine is
// touched off the main thread: turning a bake into the engine's meshes and sprites is the main
// thread's work (word_play.h). Destroying the baker stops the worker after the bake in hand.
// Relies on the letter bake library and the standard library's threads.
#pragma once

#include "letter_bake/letter_bake.h"
#include "tools/item_baker/item_catalogue.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tuft::words {

struct GlyphBakeJob {
    std::uint32_t codepoint = 0;
    int level = 0; // the choice's level along the unlock order
    tools::LevelFiles files;
    std::string stem;
};

struct GlyphBakeResult {
    std::optional<tools::BakedLetter> letter;
    std::string error; // why the bake failed, when it did
};

class WordBaker {
public:
    WordBaker(std::vector<std::uint8_t> font, tools::ItemCatalogue catalogue,
              std::vector<GlyphBakeJob> jobs);
    ~WordBaker();
    WordBaker(const WordBaker&) = delete;
    WordBaker& operator=(const WordBaker&) = delete;

    std::size_t Count() const { return m_jobs.size(); }
    // How many bakes are finished (they finish in job order).
    std::size_t Finished() const;
    bool IsFinished(std::size_t job) const;
    // Job `job`'s result, waiting for it when it is not finished; valid while the baker lives.
    const GlyphBakeResult& Wait(std::size_t job);

private:
    void Work();

    const std::vector<std::uint8_t> m_font;
    const tools::ItemCatalogue m_catalogue;
    const std::vector<GlyphBakeJob> m_jobs;
    std::vector<GlyphBakeResult> m_results; // sized once: slots never move
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_finished = 0; // under m_mutex
    bool m_stop = false;        // under m_mutex
    std::thread m_worker;       // last: starts once everything above is made
};

} // namespace tuft::words
