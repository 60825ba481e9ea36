// The felting frame on a dense pad (ray cast, pass over the listed vertices, upload) beside its
// floor, a bare loop doing the same deformation of the same listed vertices at the same touched
// point (and a bare read of their positions), and the world-space pass per vertex at two sizes
// beside a bare loop making the same selection and steps.
// The dense pad is generated here: a square grid in mesh-local XY, every vertex listed, each
// target raised along z.
#include "crafting/deformat.h"
#include "crafting/pointer_ray.h"
#include "crafting/range_pass.h"
#include "gameflow/camera_manager.h"
#include "gameflow/dot.h"
#include "gameflow/game_manager.h"
#include "gameflow/game_screen_custom.h"
#include "gameflow/progress_bar_custom.h"
#include "gameflow/progress_dots_custom.h"
#include "gameflow/progress_module.h"
#include "gameflow/screen_manager.h"
#include "gameflow/step.h"
#include "gameflow/step_manager.h"
#include "platform/camera/camera.h"
#include "platform/input/scripted_source.h"
#include "platform/math/mathf.h"
#include "platform/media/particle_emitter.h"
#include "platform/media/sprite_renderer.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using platform::Vec3;

constexpr int kDenseSide = 501; // 251,001 listed vertices
constexpr float kExtent = 10.0f;

struct DensePad {
    std::vector<Vec3> start;
    std::vector<Vec3> target;
    std::vector<int> listed;
};

DensePad MakeDensePad(int side) {
    DensePad pad;
    const float step = kExtent / static_cast<float>(side - 1);
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const Vec3 v(-kExtent / 2 + step * static_cast<float>(i),
                         -kExtent / 2 + step * static_cast<float>(j), 0.0f);
            pad.start.push_back(v);
            pad.target.push_back(v + Vec3(0.0f, 0.0f, 1.0f));
            pad.listed.push_back(j * side + i);
        }
    }
    return pad;
}

// The felting scene of the game reduced to what the frame touches: the level with its table, the
// rig's camera looking down, the playing screen's bar, and the pad with a box collider.
class FeltScene {
public:
    explicit FeltScene(const DensePad& shape) {
        engine.SetConsoleLogging(false);
        engine.GetInput().AttachSource(&input);
        input.SetScreen(platform::ScreenInfo::Whole(platform::ScreenSize{1000, 1000}));
        engine.SetBuildList({{"Felt", [this, &shape](platform::Engine& e, platform::Scene& s) {
                                  Build(e, s, shape);
                                  return true;
                              }}});
        if (!engine.LoadSceneNow(0)) {
            throw std::runtime_error("the felting scene did not load");
        }
        engine.Step(0.01);
        input.PressPointer(500.0f, 500.0f); // over the pad's centre
        engine.Step(0.01);
    }

    platform::ScriptedSource input;
    platform::Engine engine;
    crafting::Deformat* felt = nullptr;

private:
    void Build(platform::Engine& e, platform::Scene& s, const DensePad& shape) {
        auto& game = e.CreateNode("GameManager", s).AddScript<gameflow::GameManager>();
        platform::SceneNode& rigNode = e.CreateNode("CameraRig", s);
        auto& rig = rigNode.AddScript<gameflow::CameraManager>();
        rig.m_Holder = &rigNode;
        rig.m_Rotator = &e.CreateNode("Rotator", s, &rigNode);
        rig.m_Hand = &e.CreateNode("Hand", s, rig.m_Rotator.Get());
        rig.m_Zoom = &e.CreateNode("Zoom", s, rig.m_Hand.Get());
        platform::SceneNode& cameraNode = e.CreateNode("GameCamera", s);
        cameraNode.SetPosition({0.0f, 20.0f, 0.0f});
        cameraNode.SetEulerAngles({90.0f, 0.0f, 0.0f});
        auto& camera = cameraNode.AddScript<platform::Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(kExtent / 2);
        rig.GameCamera = &camera;

        auto& screens = e.CreateNode("Screens", s).AddScript<gameflow::ScreenManager>();
        platform::SceneNode& playing = e.CreateNode("Playing", s, &screens.Node());
        auto& screen = playing.AddScript<gameflow::GameScreenCustom>();
        screen.ScreenState = gameflow::GameStates::Playing;
        auto& module = playing.AddScript<gameflow::ProgressModule>();
        auto& bar = e.CreateNode("Bar", s, &playing).AddScript<gameflow::ProgressBarCustom>();
        bar.imageFill = &bar.Node().AddScript<platform::Image>();
        platform::SceneNode& dotNode = e.CreateNode("Dot", s, &playing);
        auto& dot = dotNode.AddScript<gameflow::Dot>();
        dot.completeImage = &e.CreateNode("Complete", s, &dotNode);
        dot.inProgressImage = &e.CreateNode("InProgress", s, &dotNode);
        module.progressBar = &bar;
        module.progressDots = &dotNode.AddScript<gameflow::ProgressDotsCustom>();
        module.progressDots->listDots.emplace_back(&dot);
        screen.m_ProgressModel = &module;
        screens.m_Screens.emplace_back(&screen);

        platform::SceneNode& levelNode = e.CreateNode("Level", s);
        levelNode.SetActive(false);
        auto& level = levelNode.AddScript<gameflow::StepManager>();
        game.CurrentLevel = &level;
        platform::SceneNode& stepNode = e.CreateNode("Felt", s, &levelNode);
        auto& step = stepNode.AddScript<gameflow::Step>();
        platform::SceneNode& tool = e.CreateNode("Tool", s, &stepNode);
        step.m_StepGameObjects.emplace_back(&tool);
        level.m_Steps.emplace_back(&step);
        level.m_StepsVFX =
            &e.CreateNode("StepEffect", s, &levelNode).AddScript<platform::ParticleEmitter>();
        level.m_OutlineSprite =
            &e.CreateNode("Outline", s, &levelNode).AddScript<platform::SpriteRenderer>();
        level.m_ReferenceImage =
            &e.CreateNode("Reference", s, &levelNode).AddScript<platform::Image>();
        auto& target = e.CreateNode("Target", s, &levelNode).AddScript<platform::MeshHolder>();
        platform::SceneNode& pad = e.CreateNode("Pad", s, &levelNode);
        pad.SetTag("Player");
        pad.SetRotation({0.0f, 0.7071068f, 0.7071068f, 0.0f});
        auto& holder = pad.AddScript<platform::MeshHolder>();
        pad.AddScript<platform::BoxCollider>().SetSize({kExtent, kExtent, 0.1f});
        level.m_GrassRenderer.emplace_back(&holder);
        level.m_GrassAndPushRenderer.emplace_back(&target);
        felt = &pad.AddScript<crafting::Deformat>();
        felt->pushAmount2 = 1e-3f; // creeps: nothing reaches its target during the run
        felt->range = 0.0025f;     // a reach of 0.05: a few dozen vertices under the needle
        felt->meshFilter = &target;
        felt->m_Tool = &tool;
        felt->m_DeformationLayer = -1;

        gameflow::MeshLevel entry;
        auto& startMesh = e.Assets().Create<platform::Mesh>("Start");
        startMesh.SetVertices(shape.start);
        auto& targetMesh = e.Assets().Create<platform::Mesh>("Pushed");
        targetMesh.SetVertices(shape.target);
        entry.Grass = &startMesh;
        entry.GrassAndPushed = &targetMesh;
        entry.m_VerticesToModifyIndex = shape.listed;
        level.m_LevelsMesh.Set(0, entry);
    }
};

const DensePad& Dense() {
    static const DensePad pad = MakeDensePad(kDenseSide);
    return pad;
}

FeltScene& Scene() {
    static FeltScene scene(Dense());
    return scene;
}

// The floor: read every listed vertex's position through the index list, nothing else.
void BM_ReadListedPositions(benchmark::State& state) {
    crafting::Deformat& felt = *Scene().felt;
    const std::vector<int>& indices = felt.VerticesToModifyIndex();
    const Vec3* vertices = felt.displacedVertices.data();
    for (auto _ : state) {
        float sum = 0.0f;
        for (const int a : indices) {
            const Vec3 v = vertices[static_cast<std::size_t>(a)];
            sum += v.x + v.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(indices.size()));
}
BENCHMARK(BM_ReadListedPositions)->Unit(benchmark::kMicrosecond);

// The floor of the felting frame: the same deformation - reach test and step toward the target
// of every listed vertex, at the point the frame's ray touches, with the frame's step fraction -
// in a bare loop over copies of the same arrays, without the ray cast, the progress or the upload.
void BM_FeltingFrameFloor_BarePass(benchmark::State& state) {
    FeltScene& scene = Scene();
    crafting::Deformat& felt = *scene.felt;
    const platform::Ray ray = crafting::PointerRay(*gameflow::CameraManager::Instance()->GameCamera,
                                                   scene.engine.InputNow());
    platform::RaycastHit hit;
    if (!platform::PhysicsWorld::Current().Raycast(ray, hit, platform::mathf::Infinity,
                                                   static_cast<std::uint32_t>(-1))) {
        state.SkipWithError("the needle's ray misses the pad");
        return;
    }
    const Vec3 p = felt.inverseMatrix.MultiplyPoint3x4(hit.point);
    const float t = platform::mathf::Clamp01(felt.pushAmount2 * scene.engine.Time().DeltaTime());
    const float range = felt.range;
    const std::vector<int>& indices = felt.VerticesToModifyIndex();
    std::vector<Vec3> displaced = felt.displacedVertices;
    const std::vector<Vec3>& targets = felt.positionsTarget;
    std::int64_t moved = 0;
    for (auto _ : state) {
        Vec3* vertices = displaced.data();
        for (const int index : indices) {
            const auto a = static_cast<std::size_t>(index);
            const Vec3 v = vertices[a];
            const float dx = v.x - p.x;
            const float dy = v.y - p.y;
            if (!(dx * dx + dy * dy < range)) {
                continue;
            }
            vertices[a] = v + (targets[a] - v) * t;
            ++moved;
        }
        benchmark::DoNotOptimize(vertices);
        benchmark::ClobberMemory();
    }
    state.counters["moved_per_frame"] =
        static_cast<double>(moved) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(indices.size()));
}
BENCHMARK(BM_FeltingFrameFloor_BarePass)->Unit(benchmark::kMicrosecond);

// One felting frame as the game runs it: the ray cast, the pass, and no upload (no vertex becomes
// fixed).
void BM_FeltingFrame(benchmark::State& state) {
    crafting::Deformat& felt = *Scene().felt;
    for (auto _ : state) {
        felt.OnFrame();
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(felt.VerticesToModifyIndex().size()));
    state.SetLabel("floor: BM_FeltingFrameFloor_BarePass");
}
BENCHMARK(BM_FeltingFrame)->Unit(benchmark::kMicrosecond);

// The same with the upload a frame makes when a vertex becomes fixed: the vertices moved since
// the last upload written into the mesh.
void BM_FeltingFrameWithUpload(benchmark::State& state) {
    crafting::Deformat& felt = *Scene().felt;
    platform::Mesh& mesh = *felt.mesh;
    std::vector<platform::VertexRange> written;
    std::uint64_t version = mesh.VertexVersion();
    double writtenVertices = 0.0;
    for (auto _ : state) {
        felt.OnFrame();
        felt.UpdateMesh();
        state.PauseTiming();
        if (mesh.ChangedVerticesSince(version, written)) {
            for (const platform::VertexRange& run : written) {
                writtenVertices += static_cast<double>(run.count);
            }
        } else {
            writtenVertices += static_cast<double>(mesh.VertexCount());
        }
        version = mesh.VertexVersion();
        state.ResumeTiming();
    }
    state.counters["written_per_frame"] = writtenVertices / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(felt.VerticesToModifyIndex().size()));
    state.SetLabel("floor: BM_FeltingFrameFloor_BarePass");
}
BENCHMARK(BM_FeltingFrameWithUpload)->Unit(benchmark::kMicrosecond);

// The world-space pass per vertex; the touch selects a disc of about 1 % of the pad, seams
// included (every fourth row repeats the one before it). Each vertex's target is its own start,
// so the selection stays the same from one iteration to the next while every step still runs.
struct RangePad {
    DensePad pad;
    platform::Mat4 placement;
    platform::Mat4 inverse;
    float range = 0.0f;
};

RangePad MakeRangePad(int side) {
    RangePad made;
    made.pad = MakeDensePad(side);
    DensePad& pad = made.pad;
    for (std::size_t i = 0; i < pad.start.size(); ++i) {
        if ((i / static_cast<std::size_t>(side)) % 4 == 3) {
            pad.start[i] = pad.start[i - static_cast<std::size_t>(side)];
        }
    }
    pad.target = pad.start;
    made.placement = platform::Mat4::TRS(
        Vec3::Zero, platform::Quat{0.0f, 0.7071068f, 0.7071068f, 0.0f}, Vec3::One);
    made.inverse = made.placement.InverseAffine();
    made.range = kExtent * kExtent * 0.01f / 3.14159265f; // a disc of 1 % of the area
    return made;
}

void BM_RangePass(benchmark::State& state) {
    const RangePad made = MakeRangePad(static_cast<int>(state.range(0)));
    crafting::RangePassScratch scratch;
    std::vector<Vec3> displaced = made.pad.start;
    for (auto _ : state) {
        crafting::RangePass(displaced, made.pad.target, made.placement, made.inverse, Vec3::Zero,
                            made.range, 0.5f, scratch);
    }
    state.counters["selected"] = static_cast<double>(scratch.LastSelectedCount());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(displaced.size()));
    state.SetLabel("floor: BM_RangePassFloor_BareSelectAndStep");
}
BENCHMARK(BM_RangePass)->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

// The floor of the world-space pass: the same selection (every vertex to world space, squared
// distance to the touch) and the same step of each selected vertex, in one bare loop by index,
// without following values from one index to another.
void BM_RangePassFloor_BareSelectAndStep(benchmark::State& state) {
    const RangePad made = MakeRangePad(static_cast<int>(state.range(0)));
    std::vector<Vec3> displaced = made.pad.start;
    const std::vector<Vec3>& targets = made.pad.target;
    std::int64_t selected = 0;
    for (auto _ : state) {
        selected = 0;
        for (std::size_t i = 0; i < displaced.size(); ++i) {
            const Vec3 w = made.placement.MultiplyPoint3x4(displaced[i]);
            if ((w - Vec3::Zero).SqrMagnitude() > made.range) {
                continue;
            }
            const Vec3 g = made.placement.MultiplyPoint3x4(targets[i]);
            displaced[i] = made.inverse.MultiplyPoint3x4(w + (g - w) * 0.5f);
            ++selected;
        }
        benchmark::DoNotOptimize(displaced.data());
        benchmark::ClobberMemory();
    }
    state.counters["selected"] = static_cast<double>(selected);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(displaced.size()));
}
BENCHMARK(BM_RangePassFloor_BareSelectAndStep)->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

} // namespace
