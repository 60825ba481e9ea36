/*
 * Runs Work on its own thread from the constructor on, turning each job into the result slot of
 * the same index. After each one it raises m_finished under the lock and wakes the waiters.
 * Finished, IsFinished and Wait all rest on that count: jobs finish in order, so job n is done
 * once the count exceeds n.
 */
#include "words/word_baker.h"

#include <exception>

namespace tuft::words {

WordBaker::WordBaker(std::vector<std::uint8_t> font, tools::ItemCatalogue catalogue,
                     std::vector<GlyphBakeJob> jobs)
    : m_font(std::move(font)), m_catalogue(std::move(catalogue)), m_jobs(std::move(jobs)),
      m_results(m_jobs.size()), m_worker([this] { Work(); }) {}

WordBaker::~WordBaker() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_worker.join();
}

std::size_t WordBaker::Finished() const {
    const std::lock_guard lock(m_mutex);
    return m_finished;
}

bool WordBaker::IsFinished(std::size_t job) const {
    return job < Finished();
}

const GlyphBakeResult& WordBaker::Wait(std::size_t job) {
    std::unique_lock lock(m_mutex);
    // `job` must be below Count(); the count never exceeds a higher one, and the wait would not
    // end.
    m_changed.wait(lock, [&] { return m_finished > job; });
    return m_results[job];
}

void WordBaker::Work() {
    for (std::size_t i = 0; i < m_jobs.size(); ++i) {
        {
            // The stop flag is read only between bakes, so the destructor's join can last as long
            // as one bake.
            const std::lock_guard lock(m_mutex);
            if (m_stop) {
                return;
            }
        }
        const GlyphBakeJob& job = m_jobs[i];
        GlyphBakeResult result;
        // A failed bake still fills its slot and counts as finished, so Wait returns with the
        // error. An exception leaving the thread's function would end the program.
        try {
            tools::LetterBakeInputs inputs;
            inputs.font = m_font;
            inputs.catalogue = &m_catalogue;
            inputs.codepoint = job.codepoint;
            inputs.level = job.level;
            inputs.files = job.files;
            inputs.stem = job.stem;
            result.letter = tools::BakeLetterLevel(inputs);
        } catch (const std::exception& e) {
            result.error = e.what();
        }
        {
            const std::lock_guard lock(m_mutex);
            m_results[i] = std::move(result);
            ++m_finished;
        }
        m_changed.notify_all();
    }
}

} // namespace tuft::words
