// CameraManager: the camera rig. A small state machine (CameraStates) picks a framing from the
// authored table CameraPositions; a change of state eases the rotator node's local rotation and
// the hand node's local position to that framing. Every physics step the holder node eases toward
// Target; the zoom node is pushed along its forward axis by the level zoom; and the game camera
// itself can be shaken by a timed routine whose amplitude the needle raises while it speeds up.
//
// The rig's nodes and their nesting are authored; the operations touch only the properties named
// here. Relies on the tween layer for the eased moves, the routine scheduler for the timed shake,
// the engine's random generator, and the game manager's state (the follow freezes in the win
// state) and level-loaded event.
#pragma once

#include "foundation/singleton.h"
#include "gameflow/camera_data.h"
#include "gameflow/camera_dict.h"
#include "gameflow/camera_shake_data.h"
#include "gameflow/camera_states.h"
#include "platform/camera/camera.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/routines/timed_routine.h"
#include "platform/scene/scene_node.h"
#include "platform/tween/tween_handle.h"

namespace gameflow {

class CameraManager : public foundation::Singleton<CameraManager> {
    TUFT_SCRIPT(CameraManager)
public:
    // --- authored ------------------------------------------------------------------------------
    CameraStates m_CameraState = CameraStates::Idle;
    CameraDict CameraPositions;
    // The tools cast their pointer rays from it; the timed shake moves it in its local space.
    platform::Handle<platform::Camera> GameCamera;
    // The UI camera; no operation uses it.
    platform::Handle<platform::Camera> CanvasCamera;
    platform::Handle<platform::SceneNode> m_Holder;  // follows Target
    platform::Handle<platform::SceneNode> m_Rotator; // local rotation = the framing's Rotation
    platform::Handle<platform::SceneNode> m_Hand;    // local position = the framing's Position
    platform::Handle<platform::SceneNode> m_Zoom;    // pushed along its local forward axis
    // An animation component of the rig; no operation reads it.
    platform::Handle<platform::NodeScript> m_ShakeTween;
    float m_IncreaseValue = 1.1f;
    float m_StartSpeed = 1.0f;
    float m_MaxSpeed = 2.0f;
    // What the holder follows; none: no follow.
    platform::Handle<platform::SceneNode> Target;
    float m_Smoothness = 5.0f;          // follow rate per second
    float LevelZoomCoeffiecient = 2.0f; // spelled so; zoom distance per level step
    bool IsShakeAllowed = true;
    CameraShakeData ShakeData;

    // --- run time ------------------------------------------------------------------------------
    // The continuous shake tween. Nothing creates one, so the three operations on it (ShakeCamera,
    // IncreaseShake, StopShakeCamera) act on a none handle, which the tween layer ignores.
    platform::TweenHandle tweener;
    float m_Speed = 0.0f;
    // The running timed shake; none when idle.
    platform::RoutineHandle m_ShakeRoutine;
    float m_TimeLeft = 0.0f;
    float m_PositionShakeMagnitude = 0.0f;
    float m_RotationShakeMagnitude = 0.0f;
    // The last offset applied to the camera (position, or rotation when the shake rotates).
    float m_ShakeX = 0.0f;
    float m_ShakeY = 0.0f;
    float m_ShakeZ = 0.0f;

    // --- state and framing ---------------------------------------------------------------------
    CameraStates CameraState() const { return m_CameraState; }
    // A different state is stored and its framing applied; the current state does nothing.
    void SetCameraState(CameraStates state);
    // CameraPositions[m_CameraState]; the engine's missing-key error when the state has no entry.
    const CameraData& CurrentCameraPosition() const;
    // Stops the rotator's and hand's tweens and eases both to the current state's framing; a
    // state without a framing leaves the rig where it is.
    void ApplyPosition();

    // --- level zoom ----------------------------------------------------------------------------
    // Eases the zoom node's local position to forward × i_Level × LevelZoomCoeffiecient over 1 s,
    // leaving earlier zoom tweens running.
    void UpdateLevelZoom(int i_Level);
    // Kills the zoom node's tweens, then eases it to forward × LevelZoomCoeffiecient over 1 s.
    // Listens to the game manager's level-loaded event.
    void UpdateLevelZoom();

    // --- shakes --------------------------------------------------------------------------------
    // DoShakeRoutine(ShakeData, i_Magnitude).
    void Shake(float i_Magnitude);
    // A non-zero magnitude is stored in ShakeData.PositionMagnitude (the manager's own, whatever
    // i_Shake is). A new shake starts only when allowed and none is running; a running shake
    // reads the stored magnitude from its next frame on when it was started with ShakeData.
    void DoShakeRoutine(const CameraShakeData& i_Shake, float i_PositionMagnitude);
    // Pauses the continuous shake tween (none: nothing happens).
    void StopShakeCamera();
    // m_Speed = m_StartSpeed, then restarts the continuous shake tween with its delay.
    void ShakeCamera();
    // Below the cap: logs "Increasing speed 1", multiplies m_Speed by m_IncreaseValue and gives
    // the continuous shake tween the end value (0.02, 0, 0.02) over m_Speed seconds.
    void IncreaseShake();

    // --- hooks ---------------------------------------------------------------------------------
    // Listens to the level-loaded event, applies the current framing, eases the zoom node to its
    // local origin and resets the continuous shake speed.
    void OnEnabled() override;
    // Nothing is unsubscribed here: the zoom keeps answering level loads while disabled.
    void OnDisabled() override;
    // The level-loaded event is static and outlives the rig: the rig leaves it when destroyed.
    void OnDestroyed() override;
    // The follow.
    void OnPhysicsStep() override;

    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    platform::TimedRoutine ShakeRoutine(const CameraShakeData* shake);

    // A shake requested with data other than ShakeData runs on this copy, so the routine never
    // reads an object its caller may have let go.
    CameraShakeData m_RequestedShake;
};

} // namespace gameflow
