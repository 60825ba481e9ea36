// The pulses are a routine on this script, so stopping the script's routines ends them; the
// position shake of each pulse is a tween, killed on release so that the node is back at its
// starting position at once rather than when the last pulse has faded.
#include "gameflow/camera_shake.h"

#include "gameflow/input_manager.h"
#include "gameflow/screen_manager.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/tween/tweens.h"

#include <algorithm>

namespace gameflow {

namespace {
constexpr int kPulseVibrato = 10;
constexpr float kPulseRandomness = 90.0f;
} // namespace

void CameraShake::OnBeforeFirstFrame() {
    originalPosition = Node().Position();
    const platform::Handle<ScreenBase> playing =
        ScreenManager::Instance()->ScreenByState(GameStates::Playing);
    gs.Reset(dynamic_cast<GameScreenCustom*>(playing.Get()));
    if (!gs) {
        platform::Log::Warning("CameraShake: no playing screen with a progress bar on " +
                               Node().Path() + "; every hold shakes");
    }
}

void CameraShake::OnFrame() {
    const platform::InputState& input = GetEngine().InputNow();
    // A press on the UI, or one already let go within its frame, shakes nothing.
    const bool held = InputManager::Instance()->IsInputDown();
    if (input.PointerPressedThisFrame() && held && (!gs || gs->GetAMount() < 1.0f)) {
        currentShakeIntensity = initialShakeIntensity;
        StartRoutine(Shake());
    } else if (input.PointerReleasedThisFrame()) {
        StopAllRoutines();
        platform::Tweens::KillTweensOf(Node());
        currentShakeIntensity = 0.0f;
        Node().SetPosition(originalPosition);
    }
}

platform::TimedRoutine CameraShake::Shake() {
    while (true) {
        const platform::Vec3 strength{currentShakeIntensity, 0.0f, currentShakeIntensity};
        platform::Tweens::ShakePosition(Node(), shakeDuration, strength, kPulseVibrato,
                                        kPulseRandomness, false, true);
        currentShakeIntensity =
            std::min(currentShakeIntensity + shakeIncreaseRate, maxShakeIntensity);
        co_await platform::WaitSeconds(shakeDuration);
    }
}

void CameraShake::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    using platform::FieldStore;
    Field(visitor, "initialShakeIntensity", initialShakeIntensity);
    Field(visitor, "shakeDuration", shakeDuration);
    Field(visitor, "maxShakeIntensity", maxShakeIntensity);
    Field(visitor, "shakeIncreaseRate", shakeIncreaseRate);
    Field(visitor, "originalPosition", originalPosition, FieldStore::Transient);
    Field(visitor, "currentShakeIntensity", currentShakeIntensity, FieldStore::Transient);
    Field(visitor, "gs", gs, FieldStore::Transient);
}

} // namespace gameflow
