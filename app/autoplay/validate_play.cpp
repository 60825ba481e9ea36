/*
 * Translates the state of a tap into the play's progress, looking the button up again on each
 * call.
 */
#include "app/autoplay/validate_play.h"

#include "app/autoplay/level_targets.h"

namespace tuft::autoplay {

StepPlay::Progress ValidatePlay::Act(BotContext& bot) {
    switch (m_tap.Act(bot, ReachableValidateButton(bot.engine), "validate")) {
    case ElementTap::State::Aiming:
        // The time limit applies only while aiming; once pressed, the play goes on until the tap
        // reports its release.
        if (m_tap.AimedSeconds(bot) > kMaxWaitSeconds) {
            return Fail("no validate button was on screen within " +
                        std::to_string(static_cast<int>(kMaxWaitSeconds)) + " s");
        }
        return Progress::Playing;
    case ElementTap::State::Pressed:
        return Progress::Playing;
    case ElementTap::State::Released:
        break;
    }
    return Progress::Done;
}

} // namespace tuft::autoplay
