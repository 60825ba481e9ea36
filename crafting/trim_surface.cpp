/*
 * Enabling runs in a fixed order: check the references, take the source's pose, refresh or create
 * the copy, colour it, then hand that one mesh to both the holder and the collider. The checks
 * come before any change, so a missing script or mesh throws with the node untouched. The copy
 * stays in m_Surface and is refilled when the node is enabled again.
 */
#include "crafting/trim_surface.h"

#include "gameflow/game_manager.h"
#include "gameflow/step_manager.h"
#include "platform/core/errors.h"
#include "platform/math/rgba.h"
#include "platform/physics/mesh_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <vector>

namespace crafting {

void TrimSurface::OnEnabled() {
    const platform::MeshHolder& source = *m_Source;
    auto* holder = Node().GetScript<platform::MeshHolder>();
    auto* collider = Node().GetScript<platform::MeshCollider>();
    if (holder == nullptr || collider == nullptr) {
        throw platform::MissingReferenceError("TrimSurface: '" + Node().Path() +
                                              "' needs a MeshHolder and a MeshCollider");
    }
    const platform::Handle<platform::Mesh> felted = source.SharedMesh();
    if (!felted) {
        throw platform::MissingReferenceError("TrimSurface: '" + source.Node().Path() +
                                              "' holds no mesh to trim");
    }
    Node().SetPosition(source.Node().Position());
    Node().SetRotation(source.Node().Rotation());
    // A copy, so that the letter's colours never reach the mesh the creature is drawn with.
    if (m_Surface) {
        // Refilling keeps the same mesh object, so handles given out by Surface() go on referring
        // to the current surface.
        m_Surface->CopyDataFrom(*felted);
    } else {
        m_Surface = &felted->CreateInstance(GetEngine().Assets(), Node());
    }
    const platform::Handle<gameflow::GameManager> game =
        gameflow::GameManager::IsInstanceNull() ? nullptr : gameflow::GameManager::Instance();
    if (game && game->CurrentLevel) {
        const std::size_t count = m_Surface->VertexCount();
        std::vector<platform::Rgba> colours(count, platform::Rgba(0.0f, 0.0f, 0.0f, 1.0f));
        for (const int index : game->CurrentLevel->VerticesToModifyIndex()) {
            // The indices come from the level, not from this mesh, so they are checked against it:
            // with 500 vertices, 499 is coloured while -1 and 500 are skipped.
            if (index >= 0 && static_cast<std::size_t>(index) < count) {
                colours[static_cast<std::size_t>(index)] = platform::Rgba(0.0f, 1.0f, 0.0f, 1.0f);
            }
        }
        m_Surface->SetColors(std::move(colours));
    }
    // Assigned last, so that both receive a mesh whose shape and colours are already complete.
    holder->SetSharedMesh(m_Surface);
    collider->SetSharedMesh(m_Surface);
}

void TrimSurface::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "m_Source", m_Source);
}

} // namespace crafting
