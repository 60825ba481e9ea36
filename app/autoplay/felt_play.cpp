/*
 * Steers a held finger over the surface by reading the felting script's state on each call. Act
 * first waits for the script and its flags, then checks the ratio, and only then asks FeltSweep
 * for the next point not yet shaped. The finger is pressed once, after the wait for the camera,
 * and from then on m_pointerLocal glides towards the target in surface coordinates and is
 * projected to the screen. Both endings, done and given up, lift the finger.
 */
#include "app/autoplay/felt_play.h"

#include "crafting/deformat.h"
#include "platform/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tuft::autoplay {

bool FeltPlay::CameraAtRest() {
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        return false;
    }
    const platform::Vec3 position = camera->Node().Position();
    const platform::Quat rotation = camera->Node().Rotation();
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    const bool still = m_cameraSeen && (position - m_cameraPosition).Magnitude() < kRestDistance &&
                       std::abs(platform::Quat::Dot(rotation, m_cameraRotation)) > 1.0f - 1e-6f;
    // The first look only stores the pose, so rest is reported on the eleventh look at the
    // earliest.
    m_cameraStillLooks = still ? m_cameraStillLooks + 1 : 0;
    m_cameraSeen = true;
    m_cameraPosition = position;
    m_cameraRotation = rotation;
    return m_cameraStillLooks >= kRestLooks;
}

std::optional<platform::Vec2> FeltPlay::ScreenPointOf(platform::Vec2 local) const {
    const platform::Camera* camera = platform::Camera::Main();
    const crafting::Deformat* felt = m_felt.Get();
    if (camera == nullptr || felt == nullptr) {
        return std::nullopt;
    }
    const platform::Vec3 world =
        felt->Node().TransformPoint(platform::Vec3(local.x, local.y, 0.0f));
    const platform::Vec3 screen = camera->WorldToScreenPoint(world);
    // Written as a negation so that a NaN depth is rejected along with points behind the camera.
    if (!(screen.z > 0.0f)) {
        return std::nullopt;
    }
    return platform::Vec2(screen.x, screen.y);
}

StepPlay::Progress FeltPlay::Act(BotContext& bot) {
    if (!m_felt) {
        m_felt = bot.engine.FindScript<crafting::Deformat>();
        if (!m_felt) {
            return Progress::Playing;
        }
    }
    crafting::Deformat& felt = *m_felt;
    // The script sets itself up before its first frame; until then there is nothing to shape.
    if (felt.m_FixedVertices.empty()) {
        return Progress::Playing;
    }
    // The start value of -1 lets a first ratio of 0 be reported too; after that only changes are.
    if (felt.ratio != m_reportedRatio) {
        m_reportedRatio = felt.ratio;
        if (bot.listener != nullptr) {
            bot.listener->FeltProgress(bot.level, std::min(felt.ratio, 1.0f));
        }
    }
    if (felt.ratio >= 1.0f) {
        bot.finger.Release();
        bot.level.feltSeconds = bot.levelSeconds;
        bot.level.toolHidden = felt.m_Tool && !felt.m_Tool->ActiveSelf();
        return Progress::Done;
    }

    if (m_sweeps == 0) {
        m_sweep.Plan(felt.displacedVertices, felt.VerticesToModifyIndex(), std::sqrt(felt.range));
        m_sweeps = 1;
        m_fixedAtSweepStart = felt.x;
    }
    std::optional<std::size_t> next = m_sweep.NextUnfixed(felt.m_FixedVertices);
    if (!next) {
        // A whole sweep is behind and the letter is still not shaped: sweep again over what
        // is left, unless the last sweep shaped nothing at all.
        if (m_sweeps >= kMaxSweeps || felt.x == m_fixedAtSweepStart) {
            bot.finger.Release();
            return Fail("the felt step's progress stopped at " + std::to_string(felt.ratio) +
                        " after " + std::to_string(m_sweeps) + " sweeps");
        }
        // The new plan puts the cursor back at the start, so unshaped points skipped in the last
        // sweep get another try.
        m_sweep.Plan(felt.displacedVertices, felt.VerticesToModifyIndex(), std::sqrt(felt.range));
        ++m_sweeps;
        m_fixedAtSweepStart = felt.x;
        next = m_sweep.NextUnfixed(felt.m_FixedVertices);
        if (!next) {
            return Progress::Playing;
        }
    }
    // The rest count belongs to one target, so it starts again when the sweep moves on.
    if (next != m_target) {
        m_target = next;
        m_restFrames = 0;
    }
    const platform::Vec2 target = m_sweep.PointOf(*next);
    if (!bot.finger.Down()) {
        // Only before the first press: the finger stays down until the letter is shaped.
        if (!CameraAtRest() && bot.levelSeconds < kMaxSettleSeconds) {
            return Progress::Playing;
        }
        const std::optional<platform::Vec2> screen = ScreenPointOf(target);
        if (!screen) {
            return Progress::Playing;
        }
        // The glide starts from the pressed point, so the stored local position must match where
        // the finger went down.
        m_pointerLocal = target;
        bot.Touched("felt", *screen);
        bot.finger.Press(*screen);
        return Progress::Playing;
    }

    // The floor keeps the pointer moving when a frame reports no time: at least 3.0 / 240 = 0.0125
    // units. At 60 frames per second the step is 0.05.
    const float dt = std::max(bot.engine.Time().DeltaTime(), 1.0f / 240.0f);
    const float maxStep = kGlideSpeed * dt;
    const platform::Vec2 toTarget(target.x - m_pointerLocal.x, target.y - m_pointerLocal.y);
    const float distance = std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y);
    if (distance > maxStep) {
        const float scale = maxStep / distance;
        m_pointerLocal = platform::Vec2(m_pointerLocal.x + toTarget.x * scale,
                                        m_pointerLocal.y + toTarget.y * scale);
    } else {
        m_pointerLocal = target;
        if (++m_restFrames > kMaxRestFrames) {
            m_sweep.Skip();
            ++bot.level.skippedPoints;
            // Clearing the target makes the next call restart the rest count, even if a new plan
            // offers the same entry number.
            m_target.reset();
        }
    }
    if (const std::optional<platform::Vec2> screen = ScreenPointOf(m_pointerLocal)) {
        bot.finger.MoveTo(*screen);
    }
    return Progress::Playing;
}

} // namespace tuft::autoplay
