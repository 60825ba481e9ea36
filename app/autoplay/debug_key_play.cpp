/*
 * Spends two calls on one key press: the first lifts the finger and presses the key, the second
 * releases it and finishes.
 */
#include "app/autoplay/debug_key_play.h"

#include "platform/input/keys.h"

namespace tuft::autoplay {

StepPlay::Progress DebugKeyPlay::Act(BotContext& bot) {
    if (!m_pressed) {
        bot.finger.Release();
        bot.finger.Input().PressKey(platform::Key::X);
        m_pressed = true;
        return Progress::Playing;
    }
    bot.finger.Input().ReleaseKey(platform::Key::X);
    return Progress::Done;
}

} // namespace tuft::autoplay
