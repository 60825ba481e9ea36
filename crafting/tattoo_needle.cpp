// The needle's frame: a press that holds starts the stroking, and stroking ends as soon as no press
// of the world holds (a release anywhere, a tap over within its frame); then, while stroking,
// placement on the surface and the stroke with its reversals.
#include "crafting/tattoo_needle.h"

#include "crafting/pointer_ray.h"
#include "gameflow/camera_manager.h"
#include "gameflow/input_manager.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"
#include "platform/ui/ui_event_system.h"

namespace crafting {

void TattooNeedle::OnFrame() {
    const platform::InputState& input = GetEngine().InputNow();
    // Only a press that began off the UI and still holds strokes: one on the UI is the UI's, and
    // one released in the frame it began is a tap that is already over.
    const bool held = gameflow::InputManager::Instance()->IsInputDown();
    if (input.PointerPressedThisFrame() && held) {
        m_IsMovingForward = true;
        m_IsMoving = true;
        m_Speed = m_StartSpeed;
        m_CurrentDistance = 0.0f;
        gameflow::CameraManager::Instance()->SetCameraState(gameflow::CameraStates::Felting);
    } else if (m_IsMoving && !held) {
        LetGo();
    }
    if (!m_IsMoving) {
        return;
    }
    PlaceOnSurface();
    Stroke(GetEngine().Time().DeltaTime());
}

void TattooNeedle::LetGo() {
    m_IsMoving = false;
    gameflow::CameraManager& rig = *gameflow::CameraManager::Instance();
    rig.SetCameraState(gameflow::CameraStates::Start);
    rig.StopShakeCamera();
}

void TattooNeedle::OnDisabled() {
    // Hidden while held (the felt step ends under the finger): the release that would frame the
    // camera back will never reach this script, so it lets go now. Not while the scene unloads,
    // when the rig may already be gone.
    if (!m_IsMoving || gameflow::CameraManager::IsInstanceNull()) {
        return;
    }
    LetGo();
}

void TattooNeedle::PlaceOnSurface() {
    // The needle rests where the player sees it: a finger slid over the UI leaves it where it was
    // rather than under the buttons.
    if (platform::UiEventSystem::Current().IsPointerOverUi()) {
        return;
    }
    const platform::Ray ray =
        PointerRay(*gameflow::CameraManager::Instance()->GameCamera, GetEngine().InputNow());
    platform::RaycastHit hit;
    if (!platform::PhysicsWorld::Current().Raycast(
            ray, hit, platform::mathf::Infinity, static_cast<std::uint32_t>(m_DeformationLayer))) {
        return;
    }
    platform::SceneNode& node = Node();
    node.SetPosition(hit.point);
    node.SetRotation(platform::Quat::LookRotation(hit.node->Position() - hit.point));
}

void TattooNeedle::Stroke(float deltaTime) {
    m_CurrentDistance += m_Speed * deltaTime;
    const float side = m_IsMovingForward ? 1.0f : -1.0f;
    m_ToolObject->SetLocalPosition(platform::Vec3::Forward * (side * m_CurrentDistance));
    if (m_CurrentDistance < m_MoveDistance) {
        return;
    }
    // The overshooting position set above stays on screen for this frame; the surplus is dropped.
    m_CurrentDistance = 0.0f;
    m_IsMovingForward = !m_IsMovingForward;
    m_Speed += (m_MaxSpeed - m_Speed) * platform::mathf::Clamp01(m_IncreaseValue);
    gameflow::CameraManager& rig = *gameflow::CameraManager::Instance();
    rig.DoShakeRoutine(rig.ShakeData, m_Speed / m_MaxSpeed * kShakeAtMaxSpeed);
}

void TattooNeedle::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    using platform::FieldStore;
    Field(visitor, "m_ToolObject", m_ToolObject);
    Field(visitor, "m_StartSpeed", m_StartSpeed);
    Field(visitor, "m_MaxSpeed", m_MaxSpeed);
    Field(visitor, "m_IncreaseValue", m_IncreaseValue);
    Field(visitor, "m_MoveDistance", m_MoveDistance);
    Field(visitor, "m_DeformationLayer", m_DeformationLayer);
    Field(visitor, "m_IsMoving", m_IsMoving, FieldStore::Transient);
    Field(visitor, "m_Speed", m_Speed, FieldStore::Transient);
    Field(visitor, "m_CurrentDistance", m_CurrentDistance, FieldStore::Transient);
    Field(visitor, "m_IsMovingForward", m_IsMovingForward, FieldStore::Transient);
}

} // namespace crafting
