// Pieces are picked by their projected centres rather than by ray casts, so the demo needs no
// colliders on them.
#include "gameflow/library_demos/pool_spawn_demo.h"

#include "platform/camera/camera.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"
#include "platform/ui/ui_event_system.h"

#include <string>

namespace gameflow {

// A piece counts as out while its node is active. Empty handles in the list are skipped, and
// without a pool the count is 0.
int PoolSpawnDemo::InUse() const {
    int count = 0;
    if (const ManagerPooling::SimplePooling* simple = pool.Get()) {
        for (const auto& piece : simple->Pool) {
            count += piece && piece->ActiveSelf() ? 1 : 0;
        }
    }
    return count;
}

void PoolSpawnDemo::RefreshLabel() {
    if (platform::TextLabel* label = countLabel.Get()) {
        // The list holds resting pieces as well as those in use, so this number does not drop when
        // a piece goes back.
        const std::size_t made = pool ? pool->Pool.size() : 0;
        label->SetText("Out: " + std::to_string(InUse()) + "  Pool: " + std::to_string(made));
    }
}

void PoolSpawnDemo::OnBeforeFirstFrame() {
    RefreshLabel();
}

// The label is rewritten only after a press that reached the scene, not on every frame.
void PoolSpawnDemo::OnFrame() {
    const platform::InputState& input = GetEngine().InputNow();
    if (!input.PointerPressedThisFrame()) {
        return;
    }
    const platform::ScreenPoint at = input.PointerPosition();
    if (platform::UiEventSystem::Current().IsOverUi({at.x, at.y})) {
        return;
    }
    Press(at.x, at.y);
    RefreshLabel();
}

void PoolSpawnDemo::Press(float x, float y) {
    ManagerPooling::SimplePooling* simple = pool.Get();
    platform::Camera* camera = platform::Camera::Main();
    if (simple == nullptr || camera == nullptr) {
        return;
    }
    platform::Handle<platform::SceneNode> nearest;
    // Distances are compared squared, which saves a square root. With the default radius of 60 the
    // limit is 3600: a piece 36 across and 48 up gives 1296 + 2304 = 3600 and still counts. Each
    // hit then lowers the limit, so the nearest piece wins.
    float best = pickRadius * pickRadius;
    for (const auto& piece : simple->Pool) {
        if (!piece || !piece->ActiveSelf()) {
            continue;
        }
        const platform::Vec3 screen = camera->WorldToScreenPoint(piece->Position());
        const float dx = screen.x - x;
        const float dy = screen.y - y;
        // A point behind the camera can also project onto the screen, so only positive depth
        // counts.
        if (screen.z > 0.0f && dx * dx + dy * dy <= best) {
            best = dx * dx + dy * dy;
            nearest = piece;
        }
    }
    if (nearest) {
        simple->BackToPool(nearest);
        return;
    }
    const platform::Ray ray = camera->ScreenPointToRay({x, y, 0.0f});
    // A ray parallel to the plane z = 0 has no single crossing, and the division below needs a
    // non-zero divisor.
    if (ray.direction.z == 0.0f) {
        return;
    }
    // Solves origin.z + along * direction.z = 0: from z = -10 with direction z 0.5, along is 20.
    // Zero or less puts the plane at or behind the ray's start.
    const float along = -ray.origin.z / ray.direction.z;
    if (along <= 0.0f) {
        return;
    }
    // Taken only once a position is certain, so no piece leaves the pool without a place to go.
    const platform::Handle<platform::SceneNode> piece = simple->Spawn();
    if (piece) {
        piece->SetPosition(ray.origin + ray.direction * along);
    }
}

void PoolSpawnDemo::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "pickRadius", pickRadius);
    platform::Field(visitor, "pool", pool);
    platform::Field(visitor, "countLabel", countLabel);
}

} // namespace gameflow
