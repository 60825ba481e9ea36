// The stand-in for a step the bot cannot play by touch: one press of the debug key X, released in
// the next frame. A step passed this way is a goal the bot missed. Relies on the input module's
// keys.
#pragma once

#include "app/autoplay/step_play.h"

namespace tuft::autoplay {

class DebugKeyPlay final : public StepPlay {
public:
    Progress Act(BotContext& bot) override;
    std::string_view Waiting() const override { return "the debug key to be released"; }
    bool Keyed() const override { return true; }

private:
    bool m_pressed = false;
};

} // namespace tuft::autoplay
