// The felting fixture's game (game manager, top-down game camera, playing screen with its bar)
// with a trimming set added once it runs: a flat grass grid on a layer of its own with a mesh
// renderer, a mesh collider and, on request, the mowing manager; the mowing label that the game
// manager's `MowingUI` names; and a tool node with its emitter and clippings. Nodes are added at
// run time, so each script's enable hook runs as it is attached.
#pragma once

#include "crafting/bf_mowing_manager.h"
#include "crafting/bf_mowing_tool.h"
#include "crafting/bf_mowing_ui.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/mesh_collider.h"
#include "platform/ui/text_label.h"
#include "tests/crafting/felt_fixture.h"

namespace crafting::testing {

class MowingFixture : public FeltFixture {
protected:
    static constexpr int kGrassLayer = 9;
    static constexpr std::uint32_t kGrassMask = 1u << kGrassLayer;

    // `cells` x `cells` squares over [-half, half] in local x and z, uv 0..1 along x and z.
    static platform::Mesh& GridMesh(platform::Engine& e, int cells, float half) {
        auto& mesh = e.Assets().Create<platform::Mesh>("Grass grid");
        std::vector<platform::Vec3> vertices;
        std::vector<platform::Vec2> uv;
        const int side = cells + 1;
        for (int j = 0; j < side; ++j) {
            for (int i = 0; i < side; ++i) {
                const float u = static_cast<float>(i) / static_cast<float>(cells);
                const float v = static_cast<float>(j) / static_cast<float>(cells);
                vertices.emplace_back(-half + 2.0f * half * u, 0.0f, -half + 2.0f * half * v);
                uv.emplace_back(u, v);
            }
        }
        std::vector<int> triangles;
        for (int j = 0; j < cells; ++j) {
            for (int i = 0; i < cells; ++i) {
                const int a = j * side + i;
                triangles.insert(triangles.end(),
                                 {a, a + side, a + 1, a + 1, a + side, a + side + 1});
            }
        }
        mesh.SetVertices(vertices);
        mesh.SetTriangles(triangles);
        mesh.SetUv(uv);
        mesh.RecalculateBounds();
        return mesh;
    }

    // The game running, with the mowing label registered with the game manager.
    void LoadGame() {
        PadShape shape;
        shape.start = {platform::Vec3()};
        shape.target = {platform::Vec3()};
        shape.listed = {0};
        Load(shape, [](platform::SceneNode&) {});
        platform::SceneNode& labelNode = engine.CreateNode("MowingLabel");
        label = &labelNode.AddScript<platform::TextLabel>();
        ui = &labelNode.AddScript<BF_MowingUI>();
        ui->percentageText = label;
        engine.FindScript<gameflow::GameManager>()->MowingUI = ui;
        // The playing screen opens (and its bar starts from 0) in the frames after the start.
        for (int i = 0; i < 3; ++i) {
            Frame();
        }
    }

    // A grass grid node at world height `height`; with a precision above 0 it carries a manager
    // sampling it at that precision, set up before the node becomes active.
    platform::SceneNode& AddGrass(int precision, int cells = 8, float half = 2.0f,
                                  float height = 0.0f) {
        platform::SceneNode& node = engine.CreateNode("Grass");
        node.SetActive(false);
        node.SetLayer(kGrassLayer);
        node.SetPosition({0.0f, height, 0.0f});
        node.AddScript<platform::MeshHolder>().SetSharedMesh(&GridMesh(engine, cells, half));
        node.AddScript<platform::MeshRenderer>().SetSharedMaterial(
            &engine.Assets().Create<platform::Material>());
        node.AddScript<platform::MeshCollider>();
        if (precision > 0) {
            grass = &node.AddScript<BF_MowingManager>();
            grass->layerMask = static_cast<int>(kGrassMask);
            grass->precisionValue = precision;
        }
        node.SetActive(true);
        return node;
    }

    // A tool at `position`: its own emitter (`lifetime` s, 200 a second, so two a frame, still
    // particles) and a clippings emitter.
    BF_MowingTool& AddTool(platform::Vec3 position, float lifetime = 1.0f) {
        platform::SceneNode& node = engine.CreateNode("Mower");
        node.SetPosition(position);
        node.SetActive(false);
        auto& own = node.AddScript<platform::ParticleEmitter>();
        own.SetStartLifetime(lifetime);
        own.SetStartSpeed(0.0f);
        own.SetEmissionRate(200.0f);
        own.SetMaxParticles(1000);
        own.SetLooping(true);
        clippings = &engine.CreateNode("Clippings", &node).AddScript<platform::ParticleEmitter>();
        clippings->SetPlayOnEnable(false);
        mower = &node.AddScript<BF_MowingTool>();
        mower->distanceToFillMarkers = 0.5f;
        mower->particleFeedback = clippings;
        mower->m_Layer = static_cast<int>(kGrassMask);
        node.SetActive(true);
        return *mower;
    }

    platform::TextLabel* label = nullptr;
    BF_MowingUI* ui = nullptr;
    BF_MowingManager* grass = nullptr;
    BF_MowingTool* mower = nullptr;
    platform::ParticleEmitter* clippings = nullptr;
};

} // namespace crafting::testing
