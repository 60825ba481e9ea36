// `Tweens`: the tweening calls game scripts make, on the current engine's runner.
//
//     Tweens::LocalRotate(rotator, framing.rotation, framing.duration);
//     Tweens::PunchScale(step, {0.1f, 0.1f, 0.1f}, 0.4f, 10, 1.0f);
//     Tweens::KillTweensOf(zoom);
//
// The runner is created on first use and joins the engine's frame at step 7 (see tween_runner.h
// for what a tween does and when). It is per engine: a fresh engine starts with no tweens.
// Euler angles are degrees, applied as the engine applies them (z, then x, then y).
#pragma once

#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/scene/scene_node.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_runner.h"

namespace platform {

class Tweens {
public:
    // The current engine's runner, created and added to its frame on first use.
    static TweenRunner& Runner();

    static TweenHandle Move(SceneNode& node, Vec3 end, float duration) {
        return Runner().Move(node, end, duration);
    }
    static TweenHandle LocalMove(SceneNode& node, Vec3 end, float duration) {
        return Runner().LocalMove(node, end, duration);
    }
    static TweenHandle Rotate(SceneNode& node, Quat end, float duration) {
        return Runner().Rotate(node, end, duration);
    }
    static TweenHandle Rotate(SceneNode& node, Vec3 endEulerDegrees, float duration) {
        return Runner().Rotate(node, Quat::Euler(endEulerDegrees), duration);
    }
    static TweenHandle LocalRotate(SceneNode& node, Quat end, float duration) {
        return Runner().LocalRotate(node, end, duration);
    }
    static TweenHandle LocalRotate(SceneNode& node, Vec3 endEulerDegrees, float duration) {
        return Runner().LocalRotate(node, Quat::Euler(endEulerDegrees), duration);
    }
    static TweenHandle ScaleFrom(SceneNode& node, Vec3 from, float duration) {
        return Runner().ScaleFrom(node, from, duration);
    }
    static TweenHandle PunchScale(SceneNode& node, Vec3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1.0f) {
        return Runner().PunchScale(node, punch, duration, vibrato, elasticity);
    }
    static TweenHandle ShakePosition(SceneNode& node, float duration, Vec3 strength,
                                     int vibrato = 10, float randomness = 90.0f,
                                     bool snapping = false, bool fadeOut = true) {
        return Runner().ShakePosition(node, duration, strength, vibrato, randomness, snapping,
                                      fadeOut);
    }

    static int KillTweensOf(const SceneNode& node) { return Runner().KillTweensOf(node); }
    static int CountTweensOf(const SceneNode& node) { return Runner().CountTweensOf(node); }
};

} // namespace platform
