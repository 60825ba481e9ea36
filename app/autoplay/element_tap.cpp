/*
 * Turns repeated looks at a UI element into one press and, on the next look, one release that also
 * resets the state for another tap.
 */
#include "app/autoplay/element_tap.h"

#include "app/autoplay/screen_targets.h"

namespace tuft::autoplay {

ElementTap::State ElementTap::Act(BotContext& bot, const platform::SceneNode* element,
                                  const std::string& what) {
    // The lift uses the stored point and ignores `element`, which may have moved or gone since the
    // press.
    if (m_pressed) {
        bot.finger.ReleaseAt(m_point);
        Reset();
        return State::Released;
    }
    if (!m_aimStart) {
        m_aimStart = bot.levelSeconds;
    }
    const std::optional<platform::Rect> rect =
        element != nullptr ? ScreenRectOf(*element) : std::nullopt;
    const std::optional<platform::Vec2> point =
        element != nullptr ? TouchPointOf(bot.engine, *element) : std::nullopt;
    if (!rect || !point) {
        m_lastRect.reset();
        m_restLooks = 0;
        return State::Aiming;
    }
    // The first sighting counts 0, so a still element is pressed on its fourth look, unless
    // kMaxAimSeconds runs out earlier.
    m_restLooks = m_lastRect && *m_lastRect == *rect ? m_restLooks + 1 : 0;
    m_lastRect = rect;
    if (m_restLooks < kRestLooks && AimedSeconds(bot) < kMaxAimSeconds) {
        return State::Aiming;
    }
    m_point = *point;
    bot.Touched(what, m_point);
    bot.finger.Tap(m_point);
    m_pressed = true;
    return State::Pressed;
}

void ElementTap::Reset() {
    m_pressed = false;
    m_lastRect.reset();
    m_restLooks = 0;
    m_aimStart.reset();
}

double ElementTap::AimedSeconds(const BotContext& bot) const {
    return m_aimStart ? bot.levelSeconds - *m_aimStart : 0.0;
}

} // namespace tuft::autoplay
