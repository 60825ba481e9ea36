// StorageManager: the player's progress - level number, best level and money - kept in the
// persistent key/value store. It holds no state of its own: every read goes to the store and every
// write goes straight to it, so the values survive restarts. Found in the scene or created on
// first access (a Singleton).
// Relies on the engine's PrefsStore and the singleton base.
#pragma once

#include "foundation/singleton.h"
#include "platform/events/event.h"
#include "platform/scene/engine_local.h"

#include <string_view>

namespace gameflow {

class StorageManager : public foundation::Singleton<StorageManager> {
    TUFT_SCRIPT(StorageManager)
public:
    using CoinsAmountChangedEvent = platform::Event<void(float)>;

    static constexpr std::string_view kCurrentLevelKey = "CurrentLevel";
    static constexpr std::string_view kHighScoreLevelKey = "HighScoreLevel";
    static constexpr std::string_view kPlayerMoneyKey = "PlayerMoney";

    // Raised with the new amount on every money write.
    static CoinsAmountChangedEvent& OnMoneyAmountChanged() { return *s_OnMoneyAmountChanged; }

    // Levels completed so far; 0 when absent, and when the saves hold another type there (with
    // one warning; the entry is kept until the next write). A write also raises HighScoreLevel
    // when it is below the new value; writes are stored as given.
    int CurrentLevel() const;
    void SetCurrentLevel(int value);
    // The highest value ever written to CurrentLevel; 0 when absent or of another type.
    int HighScoreLevel() const;
    void SetHighScoreLevel(int value);
    // 0 when absent. A write raises OnMoneyAmountChanged, also when the value did not change.
    float PlayerMoney() const;
    void SetPlayerMoney(float value);

    void MoneyAmountChanged(float i_Amount);

private:
    static CoinsAmountChangedEvent MakeEvent() {
        return CoinsAmountChangedEvent(platform::WithEmptyHandler);
    }
    static inline platform::EngineLocal<CoinsAmountChangedEvent> s_OnMoneyAmountChanged{&MakeEvent};
};

} // namespace gameflow
