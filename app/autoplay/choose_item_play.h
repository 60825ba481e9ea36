// Choosing an item in one of the game manager's item rows (colour, eyes, mouth): taps the item of
// the wanted index and checks that the row took it as its selection. Relies on the item scroller's
// items and selection and on the game manager's row references.
#pragma once

#include "app/autoplay/element_tap.h"
#include "app/autoplay/step_play.h"
#include "gameflow/level_roles.h"
#include "platform/core/engine_object.h"

#include <string>

namespace gameflow {
class GameManager;
}

namespace tuft::autoplay {

class ChooseItemPlay final : public StepPlay {
public:
    // The row a play chooses in.
    enum class Row { Color, Eyes, Mouth };

    // Taps beyond the first before the bot gives up on a row that does not take the item.
    static constexpr int kMaxRetaps = 2;
    // Game time the item may stay out of reach before the bot gives up.
    static constexpr double kMaxWaitSeconds = 5.0;

    ChooseItemPlay(Row row, int index);

    Progress Act(BotContext& bot) override;
    std::string_view Waiting() const override { return m_waiting; }

private:
    // "colour 3".
    std::string ItemName() const;

    Row m_row;
    int m_index;
    ElementTap m_tap;
    bool m_released = false;
    int m_taps = 0;
    std::string m_waiting;
};

} // namespace tuft::autoplay
