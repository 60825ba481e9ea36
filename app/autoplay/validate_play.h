// Ending a choosing step: taps the step's validate button (the one of the shown step, the only
// one active). The glide it starts and the advance that follows are the bot's wait for the step.
// Relies on the decoration step's validate button script.
#pragma once

#include "app/autoplay/element_tap.h"
#include "app/autoplay/step_play.h"

namespace tuft::autoplay {

class ValidatePlay final : public StepPlay {
public:
    static constexpr double kMaxWaitSeconds = 5.0;

    Progress Act(BotContext& bot) override;
    std::string_view Waiting() const override { return "the validate button to come on screen"; }

private:
    ElementTap m_tap;
};

} // namespace tuft::autoplay
