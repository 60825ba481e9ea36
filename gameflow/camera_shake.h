// CameraShake: the pointer-hold shake, on a node of its own. A press of the world (not one begun
// on the UI, not a tap let go within its frame) while the shaping is not finished (the playing
// screen's bar below 1) starts pulses: each shakes the node's position in x and z for
// shakeDuration seconds, then the strength rises by shakeIncreaseRate up to maxShakeIntensity and
// the next pulse follows shakeDuration seconds later. Pulses go on until the release (the progress
// is tested only at the press), which puts the node back where it started.
//
// Relies on the screen manager for the playing screen, the tween layer's position shake, the
// input manager and the engine's pointer snapshot. Without a playing screen that carries a
// progress bar there is no progress to stop a hold, so every press shakes (and one warning says
// so).
#pragma once

#include "gameflow/game_screen_custom.h"
#include "platform/math/vec3.h"
#include "platform/routines/timed_routine.h"
#include "platform/scene/node_script.h"

namespace gameflow {

class CameraShake : public platform::NodeScript {
    TUFT_SCRIPT(CameraShake)
public:
    float initialShakeIntensity = 0.1f;
    float shakeDuration = 0.1f;
    float maxShakeIntensity = 1.0f;
    float shakeIncreaseRate = 0.1f;
    // The node's world position before its first frame; restored on release.
    platform::Vec3 originalPosition{0.0f, 0.0f, 0.0f};
    float currentShakeIntensity = 0.0f;
    platform::Handle<GameScreenCustom> gs;

    // Takes the node's position and finds the playing screen.
    void OnBeforeFirstFrame() override;
    // Starts the pulses on a press, ends them on a release.
    void OnFrame() override;

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    platform::TimedRoutine Shake();
};

} // namespace gameflow
