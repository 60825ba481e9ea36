// `SceneRenderer`: the GLES 3 backend of the engine's drawing - a frame system whose Render()
// draws the current (and surviving) scene into the current GL context's framebuffer.
//
// One frame, in this order:
//   1. clear to the clear colour over the whole screen the input snapshot reports (a window
//      backend feeds its framebuffer size there, so viewport, camera aspect and UI agree);
//   2. through Camera::Main() (nothing 3D without one): every visible MeshRenderer with its
//      MeshHolder's mesh and slot 0's material - main colour, main texture with tiling and
//      offset, the felt look weighted by the float "_Felt" (1 when the material does not have it),
//      trimmed (short, dense pile) where the texture "_TrimMask" is red, laid over world (x, z)
//      by the vector "_TrimMask_ST" - lit by up to kMaxLights active lights (a soft default key
//      light when the scene has none) and a sky/ground ambient;
//   3. sprite renderers by sorting order, then the live particles of every active emitter as
//      soft camera-facing discs fading with their remaining life;
//   4. the UI: canvases by sorting order, each tree depth first - images (colour, sprite,
//      fill, preserve aspect, the two-colour gradient effect of their node, the three gradient
//      shaders of their material) and text labels (the first Font asset of the engine, else the
//      fallback font given) - in the screen pixels of their RectTransform's ScreenRect.
// Meshes and textures are uploaded when first drawn and again only when their change counters
// moved. The renderer reads the scene and never changes it: no game logic lives here.
// Needs a GL context current on the calling thread from Initialise() on; the context is the
// caller's (a window backend, an offscreen test). Relies on the engine layer only.
#pragma once

#include "platform/math/mat4.h"
#include "platform/math/rgba.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gpu_program.h"
#include "platform/render/gradient_uniforms.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/quad_builder.h"
#include "platform/render/texture_cache.h"
#include "platform/scene/engine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Canvas;
class Light;
class MeshRenderer;
class ParticleEmitter;
class SpriteRenderer;
class Material;
} // namespace platform

namespace platform::render {

struct RenderStats {
    std::uint64_t frames = 0;
    // Of the last frame.
    int drawCalls = 0;
    int meshesDrawn = 0;
    int spritesDrawn = 0;
    int particlesDrawn = 0;
    int uiElementsDrawn = 0;
};

class SceneRenderer final : public FrameSystem {
public:
    // Registers with `engine` as a frame system; unregisters when destroyed. Draws nothing until
    // Initialise() succeeded.
    explicit SceneRenderer(Engine& engine);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Builds the programs in the current context; an empty string on success, else why not.
    std::string Initialise();
    bool Initialised() const { return m_lit.Valid() && m_flat.Valid(); }

    // The TrueType bytes text is drawn with when the content has no Font asset.
    void SetFallbackFont(std::vector<unsigned char> ttf) { m_fallbackFont = std::move(ttf); }

    Rgba ClearColor() const { return m_clearColor; }
    void SetClearColor(Rgba color) { m_clearColor = color; }

    void Render() override;
    void OnSceneUnloaded() override;

    const RenderStats& Stats() const { return m_stats; }
    std::uint64_t MeshUploads() const { return m_meshes.UploadCount(); }
    // The mesh uploads in detail: how many went up in part, how many vertices were sent.
    const MeshCache& Meshes() const { return m_meshes; }
    std::uint64_t TextureUploads() const { return m_textures.UploadCount(); }

private:
    struct FlatBatch {
        GLuint texture = 0;
        FlatMode mode = FlatMode::Textured;
        const Material* gradient = nullptr;
    };

    void Collect();
    void CollectNode(SceneNode& root);
    void DrawMeshes(const Mat4& viewProjection, Vec3 cameraPosition);
    void DrawSprites(const Mat4& viewProjection);
    void DrawParticles(const Mat4& viewProjection, Vec3 right, Vec3 up);
    void DrawUi(int width, int height);
    void DrawUiTree(SceneNode& node, float scaleFactor);
    void DrawText(SceneNode& node, float scaleFactor);
    void DrawImage(SceneNode& node);
    void SetLightUniforms();
    bool EnsureFont();

    // Adds triangles to the current batch, flushing first when the state differs.
    void Batch(const FlatBatch& state, const std::vector<FlatVertex>& vertices);
    void FlushFlat();
    void BeginFlat(const Mat4& viewProjection);

    Engine& m_engine;
    GpuProgram m_lit;
    GpuProgram m_flat;
    MeshCache m_meshes;
    TextureCache m_textures;
    FontAtlas m_font;
    GLuint m_fontTexture = 0;
    bool m_fontTried = false;
    std::vector<unsigned char> m_fallbackFont;
    Rgba m_clearColor{0.96f, 0.90f, 0.86f, 1.0f};
    RenderStats m_stats;

    GLuint m_flatArray = 0;
    GLuint m_flatBuffer = 0;
    FlatBatch m_batchState;
    std::vector<FlatVertex> m_batch;
    std::vector<FlatVertex> m_scratch;
    std::vector<GlyphQuad> m_glyphs;

    // Kept between frames: the walk allocates nothing once the busiest frame has been seen.
    std::vector<SceneNode*> m_stack;
    std::vector<MeshRenderer*> m_meshDraws;
    std::vector<SpriteRenderer*> m_sprites;
    std::vector<ParticleEmitter*> m_emitters;
    std::vector<Light*> m_lights;
    std::vector<Canvas*> m_canvases;
    std::vector<SceneNode*> m_uiStack;
};

} // namespace platform::render
