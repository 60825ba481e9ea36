// Felting the letter (step 0): like a player, waits for the camera's opening framing to come to
// rest, presses on the pad and sweeps the letter band by band with the finger held down, and keeps
// sweeping where the letter is not yet shaped until the felt step's progress reaches 1. The sweep
// path comes from the felting script's surface (felt_sweep.h); the finger glides at a fixed speed
// over the surface, projected through the main camera. Relies on the felting script's state and
// the camera module.
#pragma once

#include "app/autoplay/felt_sweep.h"
#include "app/autoplay/step_play.h"
#include "platform/core/engine_object.h"
#include "platform/math/quat.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

#include <cstddef>
#include <optional>

namespace crafting {
class Deformat;
}

namespace tuft::autoplay {

class FeltPlay final : public StepPlay {
public:
    // Pointer glide speed over the surface, in its local units per second of game time.
    static constexpr float kGlideSpeed = 3.0f;
    // Frames the pointer rests on one point before the bot gives up shaping it.
    static constexpr int kMaxRestFrames = 240;
    // Full sweeps of the letter before the bot gives up on the felt step.
    static constexpr int kMaxSweeps = 3;
    // Like a player, the bot waits for the camera's opening framing to come to rest before it
    // touches the pad, but no longer than this.
    static constexpr double kMaxSettleSeconds = 3.0;
    // At rest: for this many looks in a row the camera moved less than kRestDistance. Not one
    // look, because the rig follows its target in fixed physics steps, which some frames lack.
    static constexpr int kRestLooks = 10;
    static constexpr float kRestDistance = 1e-4f;

    Progress Act(BotContext& bot) override;
    std::string_view Waiting() const override { return "the felt step's progress to reach 1"; }

private:
    // The main camera has been at rest for kRestLooks looks.
    bool CameraAtRest();
    // Screen pixels of a point of the pad in its local XY.
    std::optional<platform::Vec2> ScreenPointOf(platform::Vec2 local) const;

    platform::Handle<crafting::Deformat> m_felt;
    FeltSweep m_sweep;
    int m_sweeps = 0;
    int m_fixedAtSweepStart = 0;
    std::optional<std::size_t> m_target;
    int m_restFrames = 0;
    bool m_cameraSeen = false;
    int m_cameraStillLooks = 0;
    platform::Vec3 m_cameraPosition;
    platform::Quat m_cameraRotation;
    platform::Vec2 m_pointerLocal;
    float m_reportedRatio = -1.0f;
};

} // namespace tuft::autoplay
