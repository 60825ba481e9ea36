// Pictures drawn through a real GLES 3 context (under Xvfb with Mesa's software GL in CI, through
// scripts/with-display.sh): the game scene after the camera's opening framing has settled, the
// renderer's upload rule for meshes that change, and a deformed patch reaching the GPU's copy of
// a mesh exactly as a whole upload would. Where no window can be opened at all the
// cases skip with the reason.
#include "platform/camera/camera.h"
#include "platform/input/timeline.h"
#include "platform/input/timeline_source.h"
#include "platform/media/mesh_renderer.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/render/frame_capture.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/scene_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/desktop_window.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/render/frame_compare.h"
#include "tests/platform/render/window_expected.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace platform::render {
namespace {

constexpr double kFrame = 1.0 / 60.0;

using testing_support::Distance;

Rgba8 Expected(Rgba color, Rgba under) {
    const Rgba mixed = Rgba::LerpUnclamped(under, color, color.a);
    return Rgba{mixed.r, mixed.g, mixed.b, 1.0f}.ToRgba8();
}

// A window and a renderer for `engine`, or the reason there is none.
struct Surface {
    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<SceneRenderer> renderer;
    std::string error;

    explicit Surface(Engine& engine) {
        window = DesktopWindow::Open(engine, WindowOptions{}, error);
        if (!window) {
            return;
        }
        renderer = std::make_unique<SceneRenderer>(engine);
        error = renderer->Initialise();
        engine.GetInput().AttachSource(window.get());
    }
    ~Surface() { renderer.reset(); }
    bool Ok() const { return error.empty(); }
    FrameCapture Capture() const {
        const ScreenSize size = window->FramebufferSize();
        return CaptureFramebuffer(size.width, size.height);
    }
};

TEST(GameSceneScreenshot, PadFillsTheMiddleAndTheUiSitsWhereItsLayoutPutsIt) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "tuft-render-screenshot-test";
    std::filesystem::create_directories(data);
    std::string sessionError;
    std::optional<tuft::cli::GameSession> session =
        tuft::testing_support::OpenTestGameSession(data, sessionError);
    ASSERT_TRUE(session) << sessionError;
    Engine& engine = *session->engine;
    engine.SetConsoleLogging(false);

    Surface surface(engine);
    if (!surface.window) {
        if (testing_support::WindowExpected()) {
            FAIL() << "no window: " << surface.error;
        }
        GTEST_SKIP() << "no window: " << surface.error;
    }
    ASSERT_TRUE(surface.Ok()) << surface.error;
    ASSERT_TRUE(engine.LoadSceneNow(0));
    // Boot, the game scene's load, and two seconds for the camera's opening framing.
    for (int i = 0; i < 150; ++i) {
        engine.Step(kFrame);
    }
    ASSERT_EQ(engine.CurrentScene().Name(), "Game");
    const FrameCapture shot = surface.Capture();
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    const Rgba8 clear = surface.renderer->ClearColor().ToRgba8();

    // The pad covers the middle: every pixel of a block around the centre is drawn over.
    for (int dy = -40; dy <= 40; dy += 20) {
        for (int dx = -40; dx <= 40; dx += 20) {
            EXPECT_GT(Distance(shot.At(shot.width / 2 + dx, shot.height / 2 + dy), clear), 12)
                << "at offset " << dx << ", " << dy;
        }
    }
    // And the frame's corners are not: the pad sits inside the frame.
    EXPECT_LE(Distance(shot.At(2, 2), clear), 3);
    EXPECT_LE(Distance(shot.At(shot.width - 3, 2), clear), 3);

    // The progress bar's track (its fill is empty at the start) is blended over the clear colour
    // in the rectangle its layout gives it.
    SceneNode* bar = engine.FindNode("ProgressBar");
    ASSERT_NE(bar, nullptr);
    const Rect rect = bar->GetScript<RectTransform>()->ScreenRect();
    ASSERT_GT(rect.width, 0.0f);
    const Rgba8 track = Expected(bar->GetScript<Image>()->Color(), surface.renderer->ClearColor());
    const auto centreX = static_cast<int>(rect.x + rect.width * 0.5f);
    const auto centreY = static_cast<int>(rect.y + rect.height * 0.5f);
    EXPECT_LE(Distance(shot.At(centreX, centreY), track), 6);
    EXPECT_LE(Distance(shot.At(static_cast<int>(rect.x) + 3, centreY), track), 6);
    // Just outside its ends there is no bar.
    EXPECT_GT(Distance(shot.At(static_cast<int>(rect.x) - 4, centreY), track), 20);
    EXPECT_GT(Distance(shot.At(static_cast<int>(rect.x + rect.width) + 4, centreY), track), 20);

    if (const char* keep = std::getenv("TUFT_SCREENSHOT_DIR")) {
        EXPECT_EQ(WritePng(shot, std::string(keep) + "/game-start.png"), "");
    }
}

// A camera looking at a quad: the fixture of the upload rule.
class MeshUploads : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetConsoleLogging(false);
        surface = std::make_unique<Surface>(engine);
        if (!surface->window) {
            if (testing_support::WindowExpected()) {
                FAIL() << "no window: " << surface->error;
            }
            GTEST_SKIP() << "no window: " << surface->error;
        }
        ASSERT_TRUE(surface->Ok()) << surface->error;
        SceneNode& eye = engine.CreateNode("Eye");
        eye.SetTag(std::string(Camera::kMainCameraTag));
        eye.SetPosition({0.0f, 0.0f, -5.0f});
        eye.AddScript<Camera>();
        SceneNode& quad = engine.CreateNode("Quad");
        mesh = &engine.Assets().Create<Mesh>("Quad");
        mesh->SetVertices(std::vector<Vec3>{
            {-1.0f, -1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        quad.AddScript<MeshHolder>().SetSharedMesh(mesh);
        quad.AddScript<MeshRenderer>();
    }
    void TearDown() override { surface.reset(); }

    Engine engine;
    std::unique_ptr<Surface> surface;
    Mesh* mesh = nullptr;
};

TEST_F(MeshUploads, HappenOnlyWhenTheMeshChanged) {
    engine.Step(kFrame);
    ASSERT_EQ(surface->renderer->MeshUploads(), 1u);
    ASSERT_EQ(surface->renderer->Stats().meshesDrawn, 1);
    const FrameCapture before = surface->Capture();
    const Rgba8 clear = surface->renderer->ClearColor().ToRgba8();
    EXPECT_GT(Distance(before.At(before.width / 2, before.height / 2), clear), 12);

    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(surface->renderer->MeshUploads(), 1u) << "an unchanged mesh was uploaded again";

    // Deforming the mesh (same vertex count) and changing an attribute each upload once.
    std::vector<Vec3> moved = mesh->Vertices();
    for (Vec3& v : moved) {
        v = v * 0.25f;
    }
    mesh->SetVertices(moved);
    engine.Step(kFrame);
    EXPECT_EQ(surface->renderer->MeshUploads(), 2u);
    mesh->SetColors(std::vector<Rgba>(4, Rgba{1.0f, 0.0f, 0.0f, 1.0f}));
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(surface->renderer->MeshUploads(), 3u);

    // What the GPU holds is the new shape: the shrunken quad leaves the old edge uncovered.
    const FrameCapture after = surface->Capture();
    const int edgeX = after.width / 2 + after.width / 5;
    EXPECT_GT(Distance(before.At(edgeX, after.height / 2), clear), 12);
    EXPECT_LE(Distance(after.At(edgeX, after.height / 2), clear), 3);
    const Rgba8 centre = after.At(after.width / 2, after.height / 2);
    EXPECT_GT(centre.r, centre.g + 40) << "the new vertex colours were not uploaded";
}

// The vertex buffer the GPU holds for `gpu`, read back.
std::vector<float> ReadBack(const GpuMesh& gpu, std::size_t vertexCount) {
    const std::size_t bytes = vertexCount * MeshCache::kFloatsPerVertex * sizeof(float);
    std::vector<float> out(vertexCount * MeshCache::kFloatsPerVertex);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    const void* mapped =
        glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT);
    if (mapped != nullptr) {
        std::memcpy(out.data(), mapped, bytes);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    } else {
        out.clear();
    }
    return out;
}

// What a cache that never saw the mesh before uploads for it.
std::vector<float> WholeUploadOf(const Mesh& mesh) {
    MeshCache fresh;
    const GpuMesh* gpu = fresh.Prepare(mesh);
    return gpu ? ReadBack(*gpu, mesh.VertexCount()) : std::vector<float>{};
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return !a.empty() && a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// A deforming 32 x 32 grid: a patch felted twice goes up in part - a few hundred vertices, not
// the thousand - and the GPU's buffer then holds exactly what a whole upload of the same mesh
// holds; a whole rewrite afterwards is uploaded whole and is exact too.
TEST_F(MeshUploads, APatchReachesTheGpuCopyExactlyAndAWholeRewriteStillDoes) {
    constexpr int kSide = 32;
    Mesh& grid = engine.Assets().Create<Mesh>("Grid");
    std::vector<Vec3> working;
    for (int z = 0; z < kSide; ++z) {
        for (int x = 0; x < kSide; ++x) {
            working.push_back({static_cast<float>(x), 0.1f * std::sin(static_cast<float>(x * z)),
                               static_cast<float>(z)});
        }
    }
    grid.SetVertices(working);
    std::vector<int> triangles;
    for (int z = 0; z + 1 < kSide; ++z) {
        for (int x = 0; x + 1 < kSide; ++x) {
            const int a = z * kSide + x;
            triangles.insert(triangles.end(),
                             {a, a + kSide, a + kSide + 1, a, a + kSide + 1, a + 1});
        }
    }
    grid.SetTriangles(triangles);
    grid.MarkDynamic();
    const std::size_t count = grid.VertexCount();

    MeshCache cache;
    const GpuMesh* gpu = cache.Prepare(grid);
    ASSERT_NE(gpu, nullptr);
    ASSERT_TRUE(SameBits(ReadBack(*gpu, count), WholeUploadOf(grid)));

    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE("felted patch " + std::to_string(pass));
        std::vector<VertexRange> patch;
        for (int row = 10; row < 14; ++row) {
            patch.push_back({static_cast<std::size_t>(row * kSide + 8 + pass), 5});
        }
        for (const VertexRange& run : patch) {
            for (std::size_t i = run.first; i < run.first + run.count; ++i) {
                working[i].y += 0.25f;
            }
        }
        grid.SetVertices(working, patch);
        const std::uint64_t sentBefore = cache.UploadedVertexCount();
        EXPECT_EQ(cache.Prepare(grid), gpu);
        EXPECT_EQ(cache.PartialUploadCount(), static_cast<std::uint64_t>(pass));
        EXPECT_EQ(cache.UploadCount(), static_cast<std::uint64_t>(1 + pass));
        EXPECT_LT(cache.UploadedVertexCount() - sentBefore, count / 4);
        EXPECT_TRUE(SameBits(ReadBack(*gpu, count), WholeUploadOf(grid)));
    }

    for (Vec3& v : working) {
        v.y = -v.y;
    }
    grid.SetVertices(working);
    const std::uint64_t sentBefore = cache.UploadedVertexCount();
    cache.Prepare(grid);
    EXPECT_EQ(cache.PartialUploadCount(), 2u) << "a whole rewrite went up in part";
    EXPECT_EQ(cache.UploadCount(), 4u);
    EXPECT_EQ(cache.UploadedVertexCount() - sentBefore, count);
    EXPECT_TRUE(SameBits(ReadBack(*gpu, count), WholeUploadOf(grid)));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A recorded timeline replayed in a window (`tuft play --input`): its positions were taken on the
// timeline's screen, the layout must follow the window's framebuffer.
TEST(ForwardedTimeline, KeepsTheWindowsScreenAndIsScaledToIt) {
    Engine engine;
    engine.SetConsoleLogging(false);
    std::string error;
    std::unique_ptr<DesktopWindow> window = DesktopWindow::Open(engine, WindowOptions{}, error);
    if (!window) {
        if (testing_support::WindowExpected()) {
            FAIL() << "no window: " << error;
        }
        GTEST_SKIP() << "no window: " << error;
    }
    engine.GetInput().AttachSource(window.get());
    InputTimeline timeline;
    timeline.screen = {1080, 1920};
    timeline.events = {{0.0, InputEvent::PointerDown(540.0f, 480.0f)},
                       {0.01, InputEvent::PointerMove(1080.0f, 1920.0f)}};
    TimelineSource source(timeline);
    window->SetForwardedSource(&source);
    const ScreenSize fb = window->FramebufferSize();

    window->PollEvents();
    engine.Step(kFrame);
    EXPECT_EQ(engine.InputNow().Screen().size, fb);
    EXPECT_TRUE(engine.InputNow().PointerHeld());
    EXPECT_FLOAT_EQ(engine.InputNow().PointerPosition().x, 0.5f * static_cast<float>(fb.width));
    EXPECT_FLOAT_EQ(engine.InputNow().PointerPosition().y, 0.25f * static_cast<float>(fb.height));

    window->PollEvents();
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(engine.InputNow().PointerPosition().x, static_cast<float>(fb.width));
    EXPECT_FLOAT_EQ(engine.InputNow().PointerPosition().y, static_cast<float>(fb.height));
    EXPECT_EQ(engine.InputNow().Screen().size, fb);
}

} // namespace
} // namespace platform::render
