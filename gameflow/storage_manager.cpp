// The progress store's reads and writes, straight to the engine's PrefsStore.
#include "gameflow/storage_manager.h"

#include "platform/scene/engine.h"

namespace gameflow {

// Level and money setters do more than store: a level write may go on to the best level, and a
// money write ends by raising the event.
int StorageManager::CurrentLevel() const {
    return GetEngine().Prefs().GetSavedInt(kCurrentLevelKey, 0);
}

void StorageManager::SetCurrentLevel(int value) {
    platform::PrefsStore& prefs = GetEngine().Prefs();
    prefs.SetInt(kCurrentLevelKey, value);
    // With 5 as the best, writing 3 or 5 leaves it; 6 replaces it.
    if (HighScoreLevel() < value) {
        SetHighScoreLevel(value);
    }
}

int StorageManager::HighScoreLevel() const {
    return GetEngine().Prefs().GetSavedInt(kHighScoreLevelKey, 0);
}

void StorageManager::SetHighScoreLevel(int value) {
    GetEngine().Prefs().SetInt(kHighScoreLevelKey, value);
}

float StorageManager::PlayerMoney() const {
    return GetEngine().Prefs().GetFloat(kPlayerMoneyKey, 0.0f);
}

void StorageManager::SetPlayerMoney(float value) {
    GetEngine().Prefs().SetFloat(kPlayerMoneyKey, value);
    // Raised after the store write, so a listener calling PlayerMoney() reads the new amount.
    MoneyAmountChanged(value);
}

void StorageManager::MoneyAmountChanged(float i_Amount) {
    OnMoneyAmountChanged().Raise(i_Amount);
}

} // namespace gameflow
