/*
 * Keeps the word, its level count and its level source in memory, while progress lives only in the
 * saved preferences. Begin brings the two into agreement, and each later question about progress
 * reads the stored number afresh. CompleteLevel therefore changes what InPlay answers without
 * touching a member.
 */
#include "gameflow/word_levels.h"

#include "platform/scene/engine.h"

#include <stdexcept>

namespace gameflow {

WordLevels& WordLevels::Current() {
    return s_Current.Get();
}

void WordLevels::Begin(std::string word, int count, LevelSource source) {
    if (count < 1 || !source) {
        throw std::invalid_argument("a word in play has at least one level and their source");
    }
    platform::PrefsStore& prefs = platform::Engine::Current().Prefs();
    const int stored = prefs.GetInt(kWordLevelKey, 0);
    // With a count of 4, a stored 3 resumes at the last level, while a stored 4 means finished and
    // restarts at 0.
    if (prefs.GetString(kWordKey) != word || stored < 0 || stored >= count) {
        prefs.SetString(kWordKey, word);
        prefs.SetInt(kWordLevelKey, 0);
    }
    m_word = std::move(word);
    m_count = count;
    m_source = std::move(source);
}

void WordLevels::End() {
    m_word.clear();
    m_count = 0;
    m_source = nullptr;
}

bool WordLevels::InPlay() const {
    const int level = Level();
    return m_count > 0 && level >= 0 && level < m_count;
}

int WordLevels::Level() const {
    return platform::Engine::Current().Prefs().GetInt(kWordLevelKey, 0);
}

void WordLevels::CompleteLevel() {
    platform::Engine::Current().Prefs().SetInt(kWordLevelKey, Level() + 1);
}

} // namespace gameflow
