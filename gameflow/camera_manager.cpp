// The rig's moves are tweens of the tween layer, the timed shake a routine on this script; the
// follow runs in the fixed step so that its rate does not depend on the frame rate.
#include "gameflow/camera_manager.h"

#include "gameflow/game_manager.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/math/quat.h"
#include "platform/scene/engine.h"
#include "platform/tween/tweens.h"

namespace gameflow {

namespace {

constexpr float kZoomDuration = 1.0f;
// The rig's holder always ends up looking down the diagonal at the creature.
const platform::Vec3 kFollowLookDirection{1.0f, 1.0f, 1.0f};
const platform::Vec3 kContinuousShakeEnd{0.02f, 0.0f, 0.02f};

// The overload that answers level loads, named for the event's identity-based add and remove.
constexpr void (CameraManager::*kZoomOnLevelLoaded)() = &CameraManager::UpdateLevelZoom;

// The node's forward axis as its parent sees it: where a local position along it points.
platform::Vec3 LocalForward(const platform::SceneNode& node) {
    return node.LocalRotation() * platform::Vec3::Forward;
}

} // namespace

// Setting the state already held returns before any tween is touched, so a move in progress isn't
// restarted. Code that needs the framing applied again for an unchanged state has to call
// ApplyPosition itself.
void CameraManager::SetCameraState(CameraStates state) {
    if (state == m_CameraState) {
        return;
    }
    // Stored first because ApplyPosition looks the framing up by m_CameraState.
    m_CameraState = state;
    ApplyPosition();
}

// Stricter than ApplyPosition, which tolerates a state without a framing: SetCameraState can leave
// such a state current, and this lookup then fails.
const CameraData& CameraManager::CurrentCameraPosition() const {
    return CameraPositions.At(m_CameraState);
}

void CameraManager::ApplyPosition() {
    // The lookup comes before the kills, so for a state without an entry, tweens still easing
    // toward the previous framing run on to their end.
    const CameraData* framing = CameraPositions.TryGetValue(m_CameraState);
    if (framing == nullptr) {
        return;
    }
    platform::SceneNode& rotator = *m_Rotator;
    platform::SceneNode& hand = *m_Hand;
    // The old tweens go first; otherwise two of them would write the same rotation or position
    // while the new move runs.
    platform::Tweens::KillTweensOf(rotator);
    platform::Tweens::KillTweensOf(hand);
    platform::Tweens::LocalRotate(rotator, framing->Rotation, framing->TweenDuration);
    platform::Tweens::LocalMove(hand, framing->Position, framing->TweenDuration);
}

void CameraManager::UpdateLevelZoom(int i_Level) {
    platform::SceneNode& zoom = *m_Zoom;
    // With the default coefficient of 2, level 3 gives a distance of 6 and level 0 gives the local
    // origin.
    const float distance = static_cast<float>(i_Level) * LevelZoomCoeffiecient;
    platform::Tweens::LocalMove(zoom, LocalForward(zoom) * distance, kZoomDuration);
}

void CameraManager::UpdateLevelZoom() {
    platform::SceneNode& zoom = *m_Zoom;
    platform::Tweens::KillTweensOf(zoom);
    // The target is worked out from the rotation and the coefficient, not from the current
    // position, so repeated level loads don't push the node further out.
    platform::Tweens::LocalMove(zoom, LocalForward(zoom) * LevelZoomCoeffiecient, kZoomDuration);
}

void CameraManager::Shake(float i_Magnitude) {
    DoShakeRoutine(ShakeData, i_Magnitude);
}

void CameraManager::DoShakeRoutine(const CameraShakeData& i_Shake, float i_PositionMagnitude) {
    // Zero means "keep the stored magnitude". The store precedes the running check, so a call made
    // during a shake on ShakeData changes its strength without restarting it.
    if (i_PositionMagnitude != 0.0f) {
        ShakeData.PositionMagnitude = i_PositionMagnitude;
    }
    // A shake ended by an error or by the node's deactivation never cleared its handle; the
    // scheduler knows whether it still runs.
    if (!IsShakeAllowed || GetEngine().Routines().IsRunning(m_ShakeRoutine)) {
        return;
    }
    const CameraShakeData* shake = &ShakeData;
    // Compared by address: the manager's own data is read live, anything else is copied. The copy
    // is taken only once no shake is running, so it can't change under a routine still reading it.
    if (&i_Shake != &ShakeData) {
        m_RequestedShake = i_Shake;
        shake = &m_RequestedShake;
    }
    m_ShakeRoutine = StartRoutine(ShakeRoutine(shake));
}

// The pointer is read after every suspension, so it must refer to a member of this script, as both
// choices in DoShakeRoutine do.
platform::TimedRoutine CameraManager::ShakeRoutine(const CameraShakeData* shake) {
    if (shake->Delay > 0.0f) {
        co_await platform::WaitSeconds(shake->Delay);
    }
    // With a duration of zero or less the loop below is never entered, so the division by it is
    // never reached.
    m_TimeLeft = shake->Durration;
    GameCamera->Node().SetLocalPosition(platform::Vec3::Zero);
    GameCamera->Node().SetLocalEulerAngles(platform::Vec3::Zero);
    platform::Random& random = GetEngine().GetRandom();
    while (m_TimeLeft > 0.0f && IsShakeAllowed) {
        // The curve is read from 1 down toward 0: with a duration of 0.5 and 0.125 left it is
        // evaluated at 0.25.
        const float fade = shake->EaseCurve.Evaluate(m_TimeLeft / shake->Durration);
        if (shake->ShakePosition) {
            m_PositionShakeMagnitude = fade * shake->PositionMagnitude;
            const float m = m_PositionShakeMagnitude;
            // Each axis gets its own draw. A fade of 0.5, a magnitude of 0.4 and an axis of 1 give
            // an offset within 0.2 either way; an axis of 0 stays still.
            m_ShakeX = m * random.Range(-1.0f, 1.0f) * shake->PositionAxis.x;
            m_ShakeY = m * random.Range(-1.0f, 1.0f) * shake->PositionAxis.y;
            m_ShakeZ = m * random.Range(-1.0f, 1.0f) * shake->PositionAxis.z;
            GameCamera->Node().SetLocalPosition({m_ShakeX, m_ShakeY, m_ShakeZ});
        }
        if (shake->ShakeRotation) {
            m_RotationShakeMagnitude = fade * shake->RotationMagnitude;
            const float m = m_RotationShakeMagnitude;
            m_ShakeX = m * random.Range(-1.0f, 1.0f) * shake->RotationAxis.x;
            m_ShakeY = m * random.Range(-1.0f, 1.0f) * shake->RotationAxis.y;
            m_ShakeZ = m * random.Range(-1.0f, 1.0f) * shake->RotationAxis.z;
            GameCamera->Node().SetLocalEulerAngles({m_ShakeX, m_ShakeY, m_ShakeZ});
        }
        co_await platform::EndOfFrame();
        m_TimeLeft -= GetEngine().Time().DeltaTime();
    }
    // Also reached when IsShakeAllowed is turned off mid-shake, so the camera returns to its zero
    // local pose then too.
    co_await platform::NextFrame();
    GameCamera->Node().SetLocalPosition(platform::Vec3::Zero);
    GameCamera->Node().SetLocalEulerAngles(platform::Vec3::Zero);
    m_ShakeRoutine = {};
}

void CameraManager::StopShakeCamera() {
    tweener.Pause();
}

void CameraManager::ShakeCamera() {
    m_Speed = m_StartSpeed;
    tweener.Restart();
}

void CameraManager::IncreaseShake() {
    // The cap is tested before multiplying, so the speed can end above it: with the defaults the
    // eighth call takes it from about 1.95 to 2.14, and the ninth does nothing.
    if (m_Speed < m_MaxSpeed) {
        platform::Log::Error("Increasing speed 1");
        m_Speed *= m_IncreaseValue;
        tweener.ChangeEndValue(kContinuousShakeEnd, m_Speed);
    }
}

void CameraManager::OnEnabled() {
    // Removed first so that enabling again never subscribes the rig twice.
    auto& levelLoaded = GameManager::OnLevelLoaded();
    levelLoaded.Remove<kZoomOnLevelLoaded>(this);
    levelLoaded.Add<kZoomOnLevelLoaded>(this);
    // Called directly because SetCameraState would return early for the state already held.
    ApplyPosition();
    UpdateLevelZoom(0);
    m_Speed = m_StartSpeed;
}

void CameraManager::OnDisabled() {
    Singleton::OnDisabled();
}

void CameraManager::OnDestroyed() {
    Singleton::OnDestroyed();
    GameManager::OnLevelLoaded().Remove<kZoomOnLevelLoaded>(this);
}

void CameraManager::OnPhysicsStep() {
    if (!Target || GameManager::Instance()->GameState() == GameStates::GameComplete) {
        return;
    }
    // The share of the remaining gap closed per step: smoothness 5 with a step of 0.02 s gives
    // 0.1, so a gap of 10 shrinks to 9, then 8.1. The clamp keeps large values from overshooting
    // the target.
    const float k = platform::mathf::Clamp01(m_Smoothness * GetEngine().Time().FixedDeltaTime());
    platform::SceneNode& holder = *m_Holder;
    const platform::Vec3 p = holder.Position();
    holder.SetPosition(p + (Target->Position() - p) * k);
    static const platform::Quat look = platform::Quat::LookRotation(kFollowLookDirection);
    holder.SetRotation(platform::Quat::Lerp(holder.Rotation(), look, k));
}

void CameraManager::VisitFields(platform::FieldVisitor& visitor) {
    Singleton::VisitFields(visitor);
    using platform::Field;
    using platform::FieldStore;
    Field(visitor, "m_CameraState", m_CameraState);
    Field(visitor, "CameraPositions", CameraPositions);
    Field(visitor, "GameCamera", GameCamera);
    Field(visitor, "CanvasCamera", CanvasCamera);
    Field(visitor, "m_Holder", m_Holder);
    Field(visitor, "m_Rotator", m_Rotator);
    Field(visitor, "m_Hand", m_Hand);
    Field(visitor, "m_Zoom", m_Zoom);
    Field(visitor, "m_ShakeTween", m_ShakeTween);
    Field(visitor, "m_IncreaseValue", m_IncreaseValue);
    Field(visitor, "m_StartSpeed", m_StartSpeed);
    Field(visitor, "m_MaxSpeed", m_MaxSpeed);
    Field(visitor, "Target", Target);
    Field(visitor, "m_Smoothness", m_Smoothness);
    Field(visitor, "LevelZoomCoeffiecient", LevelZoomCoeffiecient);
    Field(visitor, "IsShakeAllowed", IsShakeAllowed);
    Field(visitor, "ShakeData", ShakeData);
    // The transient fields are working values that OnEnabled or a running shake sets again before
    // use.
    Field(visitor, "m_Speed", m_Speed, FieldStore::Transient);
    Field(visitor, "m_TimeLeft", m_TimeLeft, FieldStore::Transient);
    Field(visitor, "m_PositionShakeMagnitude", m_PositionShakeMagnitude, FieldStore::Transient);
    Field(visitor, "m_RotationShakeMagnitude", m_RotationShakeMagnitude, FieldStore::Transient);
    Field(visitor, "m_ShakeX", m_ShakeX, FieldStore::Transient);
    Field(visitor, "m_ShakeY", m_ShakeY, FieldStore::Transient);
    Field(visitor, "m_ShakeZ", m_ShakeZ, FieldStore::Transient);
}

} // namespace gameflow
