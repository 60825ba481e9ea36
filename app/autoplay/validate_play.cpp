#include "app/autoplay/validate_play.h"

#include "app/autoplay/screen_targets.h"
#include "crafting/validate_button.h"

namespace tuft::autoplay {

StepPlay::Progress ValidatePlay::Act(BotContext& bot) {
    const platform::SceneNode* button = nullptr;
    for (crafting::ValidateButton* validate : bot.engine.FindScripts<crafting::ValidateButton>()) {
        const platform::PushButton* push = validate->m_ValidateBtn.Get();
        if (push != nullptr && push->Enabled() && TouchPointOf(bot.engine, push->Node())) {
            button = &push->Node();
            break;
        }
    }
    switch (m_tap.Act(bot, button, "validate")) {
    case ElementTap::State::Aiming:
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
