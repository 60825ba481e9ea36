// A tap on a UI element the way a player makes one: wait until the element is on screen, reachable
// by a touch and at rest (the step's nodes punch in scale when the step is shown), press at its
// centre in one frame and lift the finger there in the next, or within the same frame for the
// finger's quick taps (finger.h); the UI takes either as a click.
#pragma once

#include "app/autoplay/step_play.h"
#include "platform/math/vec2.h"
#include "platform/media/sprite.h"
#include "platform/scene/scene_node.h"

#include <optional>
#include <string>

namespace tuft::autoplay {

class ElementTap {
public:
    // Looks at the element at rest for this many looks in a row before touching it, but waits
    // no longer than kMaxAimSeconds of game time for it to come to rest.
    static constexpr int kRestLooks = 3;
    static constexpr double kMaxAimSeconds = 1.0;

    enum class State {
        // Not pressed yet: the element is not reachable, or not at rest yet.
        Aiming,
        // Pressed this look; the release follows in the next.
        Pressed,
        // Released this look: the tap is complete (the UI handles it in the coming frame).
        Released
    };

    // One look; `element` may be null while there is none to tap. The press is recorded as a
    // touch named `what`.
    State Act(BotContext& bot, const platform::SceneNode* element, const std::string& what);
    // Forgets the tap, to tap again.
    void Reset();
    // Game time spent aiming since the last Reset.
    double AimedSeconds(const BotContext& bot) const;

private:
    bool m_pressed = false;
    std::optional<platform::Rect> m_lastRect;
    int m_restLooks = 0;
    std::optional<double> m_aimStart;
    platform::Vec2 m_point;
};

} // namespace tuft::autoplay
