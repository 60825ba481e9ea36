// GameStates: the phase the level is in, owned by the game manager. The level flow sets Playing,
// GameOver and GameComplete; Idle is the value before the first level starts; Paused and Reward
// are set by nothing in the game but may still key screens. Stored as integers; the names serve
// hand-written content and the dump.
#pragma once

#include "platform/serialization/type_desc.h"

#include <span>
#include <string_view>

namespace gameflow {

enum class GameStates {
    Idle = 0,
    Playing = 1,
    Paused = 2,
    GameOver = 3,
    GameComplete = 4,
    Reward = 5
};

inline std::span<const platform::EnumName> EnumNamesOf(GameStates) {
    static constexpr platform::EnumName names[] = {{0, "Idle"},         {1, "Playing"},
                                                   {2, "Paused"},       {3, "GameOver"},
                                                   {4, "GameComplete"}, {5, "Reward"}};
    return names;
}

// The state's name as content and the dump write it ("Playing"); "?" for a value outside the
// enumeration.
inline std::string_view GameStateName(GameStates state) {
    for (const platform::EnumName& name : EnumNamesOf(state)) {
        if (name.value == static_cast<int>(state)) {
            return name.name;
        }
    }
    return "?";
}

} // namespace gameflow
