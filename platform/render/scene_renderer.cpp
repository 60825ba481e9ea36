// Drawing a frame of the scene; see scene_renderer.h for the order and the rules.
#include "platform/render/scene_renderer.h"

#include "platform/camera/camera.h"
#include "platform/content/font.h"
#include "platform/content/glyph_bake.h"
#include "platform/media/light.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_emitter.h"
#include "platform/media/sprite_renderer.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/render/shader_sources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/two_color_gradient.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace platform::render {

namespace {

constexpr std::string_view kFeltProperty = "_Felt";
// The trimmed-wool mask and its placement over the world's horizontal plane (see the shader).
constexpr std::string_view kTrimMaskProperty = "_TrimMask";
constexpr std::string_view kTrimMaskPlacement = "_TrimMask_ST";
// Glyphs are baked once at this height, and DrawText scales them to each label's size, so labels
// of every size share one font texture.
constexpr float kBakedFontHeight = kTextBakeHeight;
// A soft warm key light from above and a little to the left and front, for scenes without lights.
const Vec3 kDefaultLightDirection = Vec3{0.35f, -0.85f, 0.45f}.Normalized();
const Rgba kDefaultLightColor{1.0f, 0.96f, 0.9f, 1.0f};
const Vec3 kSkyAmbient{0.50f, 0.50f, 0.56f};
const Vec3 kGroundAmbient{0.34f, 0.30f, 0.30f};

// The whole texture, used where no sprite picks out a part of it: particles and images without a
// texture.
Rect FullUv() {
    return {0.0f, 0.0f, 1.0f, 1.0f};
}

// The texture rectangle of a sprite in [0, 1] texture coordinates.
Rect UvOf(const Sprite& sprite, const Texture& texture) {
    // TextureRect() is in texels, so dividing by the texture's size gives fractions. A 64 x 32
    // rectangle at (128, 0) of a 256 x 256 texture becomes x 0.5, y 0, width 0.25, height 0.125.
    const Rect& r = sprite.TextureRect();
    const float w = static_cast<float>(texture.Width());
    const float h = static_cast<float>(texture.Height());
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

// Walks up the parents, leaving out the node itself. CollectNode uses it to keep only the
// outermost canvases: DrawUiTree already descends through nested ones, so listing those too would
// draw their elements twice.
bool HasCanvasAncestor(const SceneNode& node) {
    for (SceneNode* p = node.Parent(); p != nullptr; p = p->Parent()) {
        if (p->GetScript<Canvas>() != nullptr) {
            return true;
        }
    }
    return false;
}

} // namespace

// Registers itself with the engine and keeps a reference to it, so the engine must outlive the
// renderer. No GL object is made here; that waits for Initialise().
SceneRenderer::SceneRenderer(Engine& engine) : m_engine(engine) {
    m_engine.AddFrameSystem(this);
}

// Unregisters first, so the engine holds no pointer to a dying renderer. The GL deletions need the
// context to be current still. The vertex array and its buffer are created together, so one test
// covers both; the font texture exists only if some text was drawn.
SceneRenderer::~SceneRenderer() {
    m_engine.RemoveFrameSystem(this);
    if (m_flatArray != 0) {
        glDeleteVertexArrays(1, &m_flatArray);
        glDeleteBuffers(1, &m_flatBuffer);
    }
    if (m_fontTexture != 0) {
        glDeleteTextures(1, &m_fontTexture);
    }
}

// Builds both programs before it creates any buffer, so a shader error returns with nothing but
// the programs to clean up. The returned text says which program failed; an empty string means
// success.
std::string SceneRenderer::Initialise() {
    if (std::string error = m_lit.Build(kLitVertexSource, kLitFragmentSource); !error.empty()) {
        return "lit program: " + error;
    }
    if (std::string error = m_flat.Build(kFlatVertexSource, kFlatFragmentSource); !error.empty()) {
        return "flat program: " + error;
    }
    glGenVertexArrays(1, &m_flatArray);
    glGenBuffers(1, &m_flatBuffer);
    // The vertex array records the attribute layout together with the buffer bound at each
    // glVertexAttribPointer call. It refers to the buffer by name, so FlushFlat can give that
    // buffer new storage without describing the layout again.
    glBindVertexArray(m_flatArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_flatBuffer);
    // A FlatVertex is nine floats, 36 bytes: position at byte 0, texture coordinates at 12, colour
    // at 20. Attribute locations 0, 1 and 2 must agree with the flat vertex shader, and offsetof
    // keeps the offsets right if fields move.
    constexpr GLsizei stride = sizeof(FlatVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(FlatVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(FlatVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(FlatVertex, r)));
    glBindVertexArray(0);
    return {};
}

// The caches are keyed by objects that may have gone with the scene; pruning here frees their GPU
// copies.
void SceneRenderer::OnSceneUnloaded() {
    m_meshes.Prune();
    m_textures.Prune();
}

void SceneRenderer::Render() {
    if (!Initialised()) {
        return;
    }
    const ScreenSize screen = m_engine.InputNow().Screen().size;
    // The frame number carries on while the other counters start again from zero, so they describe
    // this frame alone.
    m_stats = RenderStats{m_stats.frames + 1, 0, 0, 0, 0, 0};
    glViewport(0, 0, screen.width, screen.height);
    // glClear obeys both the scissor box and the depth mask. Scissoring is turned off and depth
    // writing on before the clear, or part of the old colour or depth could survive into this
    // frame.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Alpha has its own source factor, so the framebuffer's alpha accumulates as coverage. Drawing
    // alpha 0.5 over an opaque pixel gives 0.5 + 1 x 0.5 = 1; with the colour factors it would
    // give 0.25 + 0.5 = 0.75 and leave a see-through spot in a capture.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Felted pads are seen from both sides while they turn; the shader flips back faces' normals.
    glDisable(GL_CULL_FACE);
    // The engine's front faces wind clockwise as seen (its space is left-handed, and so is NDC).
    glFrontFace(GL_CW);

    // Gathers what is visible once for the whole frame; the passes below read only these lists.
    // Without a main camera the world passes are skipped but the UI is still drawn.
    Collect();
    if (Camera* camera = Camera::Main()) {
        // The product applies the view matrix first and the projection second, so vertices go from
        // world to camera to clip space.
        const Mat4 viewProjection = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
        const SceneNode& eye = camera->Node();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        DrawMeshes(viewProjection, eye.Position());
        // Sprites and particles are still hidden behind meshes by the depth test, but write no
        // depth themselves, so a transparent picture cannot cut out what is drawn after it.
        // Writing is restored afterwards.
        glDepthMask(GL_FALSE);
        DrawSprites(viewProjection);
        // The camera's own right and up axes span each particle's quad, which keeps it parallel to
        // the screen however the camera is turned.
        DrawParticles(viewProjection, eye.Rotation() * Vec3::Right, eye.Rotation() * Vec3::Up);
        glDepthMask(GL_TRUE);
    }
    // The UI is laid over everything in draw order alone, so depth must not reject any of it.
    glDisable(GL_DEPTH_TEST);
    DrawUi(screen.width, screen.height);
    glBindVertexArray(0);
}

// Rebuilds the draw lists from both the current scene and the surviving one. The lists hold plain
// pointers and are cleared at the start of each call, so a script destroyed between frames is not
// reached through them.
void SceneRenderer::Collect() {
    m_meshDraws.clear();
    m_sprites.clear();
    m_emitters.clear();
    m_lights.clear();
    m_canvases.clear();
    for (Scene* scene : {&m_engine.CurrentScene(), &m_engine.SurvivingScene()}) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            CollectNode(scene->Root(i));
        }
    }
    // A stable sort keeps equal sorting orders in scene order. An ordinary sort could reorder ties
    // from one frame to the next and make overlapping sprites flicker.
    std::stable_sort(m_sprites.begin(), m_sprites.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) {
                         return a->SortingOrder() < b->SortingOrder();
                     });
    std::stable_sort(m_canvases.begin(), m_canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
}

// Depth-first walk with an explicit stack, so a deep hierarchy does not use up the call stack. An
// inactive or dead node is dropped before its children are pushed, which removes its whole
// subtree; a disabled script removes only itself.
void SceneRenderer::CollectNode(SceneNode& root) {
    m_stack.clear();
    m_stack.push_back(&root);
    while (!m_stack.empty()) {
        SceneNode& node = *m_stack.back();
        m_stack.pop_back();
        if (!node.IsAlive() || !node.ActiveInHierarchy()) {
            continue;
        }
        for (std::size_t s = 0; s < node.ScriptCount(); ++s) {
            NodeScript& script = node.Script(s);
            if (!script.IsAlive() || !script.Enabled()) {
                continue;
            }
            if (auto* mesh = dynamic_cast<MeshRenderer*>(&script)) {
                m_meshDraws.push_back(mesh);
            } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(&script)) {
                m_sprites.push_back(sprite);
            } else if (auto* emitter = dynamic_cast<ParticleEmitter*>(&script)) {
                m_emitters.push_back(emitter);
            } else if (auto* light = dynamic_cast<Light*>(&script)) {
                m_lights.push_back(light);
            } else if (auto* canvas = dynamic_cast<Canvas*>(&script)) {
                if (!HasCanvasAncestor(node)) {
                    m_canvases.push_back(canvas);
                }
            }
        }
        // Children pushed in reverse so they pop in scene order.
        for (std::size_t c = node.ChildCount(); c > 0; --c) {
            m_stack.push_back(&node.Child(c - 1));
        }
    }
}

// Fills fixed-size arrays with the first kMaxLights collected lights and leaves later ones out.
// glUniform calls write to the program in use, so DrawMeshes calls this after m_lit.Use().
void SceneRenderer::SetLightUniforms() {
    std::array<Vec4, kMaxLights> vectors{};
    std::array<Vec3, kMaxLights> colors{};
    std::array<Vec2, kMaxLights> ranges{};
    std::array<Vec3, kMaxLights> forwards{};
    int count = 0;
    for (Light* light : m_lights) {
        if (count == kMaxLights) {
            break;
        }
        const SceneNode& node = light->Node();
        const Rgba c = light->Color() * light->Intensity();
        const auto i = static_cast<std::size_t>(count);
        colors[i] = {c.r, c.g, c.b};
        forwards[i] = node.Forward();
        // The spot angle is the full cone, while the cosine is taken of half of it, in radians. A
        // 60 degree spot gives cos(30 degrees), about 0.866, which can be compared directly with a
        // dot product of unit directions.
        ranges[i] = {light->Range(), std::cos(light->SpotAngle() * 0.5f * 3.14159265f / 180.0f)};
        if (light->Type() == LightType::Directional) {
            const Vec3 d = node.Forward();
            // The fourth component tells the kinds apart: 0 means xyz is a direction, 1 a point
            // light's position, 2 a spot's position. The shader must read the same codes.
            vectors[i] = {d.x, d.y, d.z, 0.0f};
        } else {
            const Vec3 p = node.Position();
            vectors[i] = {p.x, p.y, p.z, light->Type() == LightType::Spot ? 2.0f : 1.0f};
        }
        ++count;
    }
    // With no light in the scene, slot 0 becomes a directional light at 85% of the default colour,
    // so its red is 0.85 and its green 0.816. Its range and forward entries stay zero.
    if (count == 0) {
        vectors[0] = {kDefaultLightDirection.x, kDefaultLightDirection.y, kDefaultLightDirection.z,
                      0.0f};
        colors[0] = {kDefaultLightColor.r * 0.85f, kDefaultLightColor.g * 0.85f,
                     kDefaultLightColor.b * 0.85f};
        count = 1;
    }
    glUniform1i(m_lit.Uniform("uLightCount"), count);
    // The arrays are passed as runs of floats from their first member, which relies on the vector
    // types being tightly packed. All kMaxLights slots are sent; the count says how many are
    // meaningful.
    glUniform4fv(m_lit.Uniform("uLightVector"), kMaxLights, &vectors[0].x);
    glUniform3fv(m_lit.Uniform("uLightColor"), kMaxLights, &colors[0].x);
    glUniform2fv(m_lit.Uniform("uLightRange"), kMaxLights, &ranges[0].x);
    glUniform3fv(m_lit.Uniform("uLightForward"), kMaxLights, &forwards[0].x);
    glUniform3f(m_lit.Uniform("uSkyAmbient"), kSkyAmbient.x, kSkyAmbient.y, kSkyAmbient.z);
    glUniform3f(m_lit.Uniform("uGroundAmbient"), kGroundAmbient.x, kGroundAmbient.y,
                kGroundAmbient.z);
}

void SceneRenderer::DrawMeshes(const Mat4& viewProjection, Vec3 cameraPosition) {
    if (m_meshDraws.empty()) {
        return;
    }
    m_lit.Use();
    glUniformMatrix4fv(m_lit.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.Data());
    glUniform3f(m_lit.Uniform("uCameraPosition"), cameraPosition.x, cameraPosition.y,
                cameraPosition.z);
    glUniform1i(m_lit.Uniform("uMainTex"), 0);
    glUniform1i(m_lit.Uniform("uTrimMask"), 1);
    SetLightUniforms();
    // Locations used for every mesh are looked up once before the loop, since each lookup goes by
    // name.
    const GLint model = m_lit.Uniform("uModel");
    const GLint normalMatrix = m_lit.Uniform("uNormalMatrix");
    const GLint color = m_lit.Uniform("uColor");
    const GLint hasTexture = m_lit.Uniform("uHasTexture");
    const GLint felt = m_lit.Uniform("uFelt");
    const GLint tiling = m_lit.Uniform("uMainTexST");
    const GLint fibreScale = m_lit.Uniform("uFibreScale");
    const GLint hasTrimMask = m_lit.Uniform("uHasTrimMask");
    const GLint trimMaskPlacement = m_lit.Uniform("uTrimMaskST");

    for (MeshRenderer* renderer : m_meshDraws) {
        // The mesh comes from a MeshHolder on the same node. A renderer without one, without a
        // mesh, or with a mesh that has no triangles is skipped and not counted.
        const MeshHolder* holder = renderer->Node().GetScript<MeshHolder>();
        const Mesh* mesh = holder ? holder->SharedMesh().Get() : nullptr;
        if (mesh == nullptr) {
            continue;
        }
        // Prepare may upload, and so change the vertex array and buffer bindings. The mesh's own
        // vertex array is therefore bound only just before the draw call.
        const GpuMesh* gpu = m_meshes.Prepare(*mesh);
        if (gpu == nullptr) {
            continue;
        }
        const Material* material = renderer->SharedMaterial().Get();
        // These defaults hold when there is no material or when it lacks the property: white,
        // fully felted, texture tiled once with no offset.
        Rgba tint = Rgba::White;
        float feltAmount = 1.0f;
        Vec4 st{1.0f, 1.0f, 0.0f, 0.0f};
        const Texture* texture = nullptr;
        const Texture* trimMask = nullptr;
        Vec4 trimPlacement{1.0f, 1.0f, 0.0f, 0.0f};
        if (material != nullptr) {
            trimMask = material->GetTexture(kTrimMaskProperty).Get();
            trimPlacement = material->GetVector(kTrimMaskPlacement);
            if (material->HasProperty(Material::kMainColor)) {
                tint = material->MainColor();
            }
            if (material->HasProperty(kFeltProperty)) {
                feltAmount = material->GetFloat(kFeltProperty);
            }
            texture = material->MainTexture().Get();
            const Vec2 scale = material->MainTextureScale();
            const Vec2 offset = material->MainTextureOffset();
            st = {scale.x, scale.y, offset.x, offset.y};
        }
        // The unit is selected before Prepare runs as an argument, so an upload disturbs only the
        // unit that is about to be bound anyway. The white texture fills an empty slot, and the
        // uHas flags tell the shader whether a real one is there.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D,
                      trimMask != nullptr ? m_textures.Prepare(*trimMask) : m_textures.White());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D,
                      texture != nullptr ? m_textures.Prepare(*texture) : m_textures.White());
        const Mat4 world = renderer->Node().LocalToWorldMatrix();
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling.
        // For a scale of (2, 1, 1) it multiplies a normal's x by 0.5, where the world matrix would
        // double it and tilt the normal the wrong way.
        const Mat4 normals = world.Inverse().Transpose();
        glUniformMatrix4fv(model, 1, GL_FALSE, world.Data());
        glUniformMatrix4fv(normalMatrix, 1, GL_FALSE, normals.Data());
        glUniform4f(color, tint.r, tint.g, tint.b, tint.a);
        glUniform1f(hasTexture, texture != nullptr ? 1.0f : 0.0f);
        glUniform1f(felt, feltAmount);
        glUniform1f(hasTrimMask, trimMask != nullptr ? 1.0f : 0.0f);
        glUniform4f(trimMaskPlacement, trimPlacement.x, trimPlacement.y, trimPlacement.z,
                    trimPlacement.w);
        glUniform4f(tiling, st.x, st.y, st.z, st.w);
        const Vec3 size = mesh->GetBounds().Size();
        const float extent = std::max({size.x, size.y, size.z});
        // One over the longest side of the bounds: a 4 x 1 x 2 mesh gives 0.25. A mesh with no
        // extent uses 1, which avoids dividing by zero.
        glUniform1f(fibreScale, extent > 0.0f ? 1.0f / extent : 1.0f);
        glBindVertexArray(gpu->vertexArray);
        // The null pointer is an offset of 0 into the index buffer recorded in the bound vertex
        // array. Indices are 32-bit.
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_stats.drawCalls;
        ++m_stats.meshesDrawn;
    }
    glBindVertexArray(0);
}

// Starts a flat pass and throws away anything still in the batch. The matrix applies to the whole
// pass, so each pass must end with FlushFlat before another begins with a different one.
void SceneRenderer::BeginFlat(const Mat4& viewProjection) {
    m_flat.Use();
    glUniformMatrix4fv(m_flat.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.Data());
    glUniform1i(m_flat.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    m_batch.clear();
    m_batchState = FlatBatch{};
}

// Joins neighbouring pictures that share texture, mode and gradient material into one draw call,
// without reordering them. Three plain images using one texture make one draw of 18 vertices, but
// image, text, image makes three draws. Empty input returns early, so it does not break a run.
void SceneRenderer::Batch(const FlatBatch& state, const std::vector<FlatVertex>& vertices) {
    if (vertices.empty()) {
        return;
    }
    if (!m_batch.empty() &&
        (state.texture != m_batchState.texture || state.mode != m_batchState.mode ||
         state.gradient != m_batchState.gradient)) {
        FlushFlat();
    }
    m_batchState = state;
    m_batch.insert(m_batch.end(), vertices.begin(), vertices.end());
}

// Draws and empties the batch. Batch calls it when the state changes, and each flat pass calls it
// at its end, without which the last run would not appear.
void SceneRenderer::FlushFlat() {
    if (m_batch.empty()) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, m_batchState.texture);
    glUniform1i(m_flat.Uniform("uMode"), static_cast<int>(m_batchState.mode));
    // The gradient is read from the material now, not when it was batched, so the material must
    // stay alive and unchanged until the flush. The full arrays are sent, and the two counts limit
    // what is used.
    if (m_batchState.gradient != nullptr) {
        const GradientUniforms g = ReadGradient(*m_batchState.gradient);
        glUniform4fv(m_flat.Uniform("uGradientColors"), kMaxGradientKeys, &g.colors[0].r);
        glUniform1fv(m_flat.Uniform("uGradientColorAnchors"), kMaxGradientKeys,
                     g.colorAnchors.data());
        glUniform1fv(m_flat.Uniform("uGradientAlphas"), kMaxGradientKeys, g.alphas.data());
        glUniform1fv(m_flat.Uniform("uGradientAlphaAnchors"), kMaxGradientKeys,
                     g.alphaAnchors.data());
        glUniform1i(m_flat.Uniform("uGradientColorCount"), g.colorCount);
        glUniform1i(m_flat.Uniform("uGradientAlphaCount"), g.alphaCount);
    }
    glBindVertexArray(m_flatArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_flatBuffer);
    // Giving the buffer new storage on each flush lets the driver keep the old contents for draws
    // still in flight instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_batch.size() * sizeof(FlatVertex)),
                 m_batch.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_batch.size()));
    ++m_stats.drawCalls;
    m_batch.clear();
}

void SceneRenderer::DrawSprites(const Mat4& viewProjection) {
    if (m_sprites.empty()) {
        return;
    }
    BeginFlat(viewProjection);
    for (SpriteRenderer* renderer : m_sprites) {
        const Sprite* sprite = renderer->GetSprite().Get();
        const Texture* texture = sprite ? sprite->GetTexture().Get() : nullptr;
        if (texture == nullptr) {
            continue;
        }
        Rect uv = UvOf(*sprite, *texture);
        if (renderer->FlipX()) {
            // Flipping starts at the far edge and runs backwards. With x 0.25 and width 0.5 the
            // result is x 0.75 and width -0.5, so the left corners read 0.75 and the right ones
            // 0.25.
            uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
        }
        if (renderer->FlipY()) {
            uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
        }
        const Vec2 size = sprite->Size();
        const Vec2 pivot = sprite->PivotPixels() / sprite->PixelsPerUnit();
        // Places the pivot at the node's origin. A 1 x 1 unit sprite with its pivot at pixel (50,
        // 50) and 100 pixels per unit spans -0.5 to 0.5 on both axes.
        const Vec2 lo = Vec2{0.0f, 0.0f} - pivot;
        const Vec2 hi = lo + size;
        const Mat4 world = renderer->Node().LocalToWorldMatrix();
        m_scratch.clear();
        // Corners are transformed to world space on the CPU, so sprites on different nodes need no
        // matrix of their own and can share a batch.
        AppendWorldQuad(m_scratch,
                        {world.MultiplyPoint3x4({lo.x, lo.y, 0.0f}),
                         world.MultiplyPoint3x4({hi.x, lo.y, 0.0f}),
                         world.MultiplyPoint3x4({hi.x, hi.y, 0.0f}),
                         world.MultiplyPoint3x4({lo.x, hi.y, 0.0f})},
                        uv, renderer->Color());
        const Material* material = renderer->SharedMaterial().Get();
        const GradientUniforms g = material ? ReadGradient(*material) : GradientUniforms{};
        // A material that is not a gradient is passed as null, so sprites that differ only in such
        // a material still batch together.
        Batch({m_textures.Prepare(*texture), g.mode,
               g.mode == FlatMode::Textured ? nullptr : material},
              m_scratch);
        ++m_stats.spritesDrawn;
    }
    FlushFlat();
}

void SceneRenderer::DrawParticles(const Mat4& viewProjection, Vec3 right, Vec3 up) {
    if (m_emitters.empty()) {
        return;
    }
    BeginFlat(viewProjection);
    const GLuint white = m_textures.White();
    for (ParticleEmitter* emitter : m_emitters) {
        m_scratch.clear();
        for (const Particle& p : emitter->Particles()) {
            // The fraction of life left, 1 at birth and 0 at death. The test avoids dividing by a
            // zero lifetime.
            const float life = p.startLifetime > 0.0f
                                   ? mathf::Clamp01(p.remainingLifetime / p.startLifetime)
                                   : 1.0f;
            Rgba c = p.color;
            // Fade in quickly, out slowly, so births and deaths do not pop.
            c.a *= mathf::Clamp01((1.0f - life) * 8.0f) * life;
            const float half = p.size * 0.5f;
            AppendBillboard(m_scratch, p.position, right * half, up * half, FullUv(), c);
            ++m_stats.particlesDrawn;
        }
        // The state is the same for each emitter, so all particles go out in a single draw call.
        Batch({white, FlatMode::SoftDisc, nullptr}, m_scratch);
    }
    FlushFlat();
}

void SceneRenderer::DrawUi(int width, int height) {
    if (m_canvases.empty()) {
        return;
    }
    // Maps pixels straight to the screen with the origin at the bottom left: (0, 0) goes to the
    // lower left corner of clip space and (width, height) to the upper right.
    BeginFlat(Mat4::Orthographic(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height),
                                 -1.0f, 1.0f));
    for (Canvas* canvas : m_canvases) {
        DrawUiTree(canvas->Node(), canvas->ScaleFactor());
    }
    FlushFlat();
}

// Draws a node before its children and siblings in order, so children cover their parent and later
// siblings cover earlier ones. An inactive node hides its whole subtree, while a disabled Image or
// TextLabel hides only itself. The outermost canvas's scale is handed down unchanged for the text
// size.
void SceneRenderer::DrawUiTree(SceneNode& node, float scaleFactor) {
    if (!node.IsAlive() || !node.ActiveInHierarchy()) {
        return;
    }
    if (Image* image = node.GetScript<Image>(); image != nullptr && image->Enabled()) {
        DrawImage(node);
    }
    if (TextLabel* label = node.GetScript<TextLabel>(); label != nullptr && label->Enabled()) {
        DrawText(node, scaleFactor);
    }
    for (std::size_t c = 0; c < node.ChildCount(); ++c) {
        DrawUiTree(node.Child(c), scaleFactor);
    }
}

void SceneRenderer::DrawImage(SceneNode& node) {
    const Image& image = *node.GetScript<Image>();
    const RectTransform* rt = node.GetScript<RectTransform>();
    if (rt == nullptr || image.Color().a <= 0.0f) {
        return;
    }
    Rect rect = rt->ScreenRect();
    const Sprite* sprite = image.GetSprite().Get();
    const Texture* texture = sprite ? sprite->GetTexture().Get() : nullptr;
    const Rect uv = texture ? UvOf(*sprite, *texture) : FullUv();
    if (texture != nullptr && image.PreserveAspect()) {
        const Vec2 spriteSize = sprite->TextureRect().Size();
        // The smaller ratio makes the whole sprite fit, and the space left over is split evenly. A
        // 200 x 100 sprite in a 300 x 300 rectangle scales by min(1.5, 3) = 1.5 to 300 x 150 and
        // moves up by 75.
        const float scale = std::min(rect.width / spriteSize.x, rect.height / spriteSize.y);
        const Vec2 fitted = spriteSize * scale;
        rect = {rect.x + (rect.width - fitted.x) * 0.5f, rect.y + (rect.height - fitted.y) * 0.5f,
                fitted.x, fitted.y};
    }
    CornerColors colors = Uniform(image.Color());
    if (const TwoColorGradient* g = node.GetScript<TwoColorGradient>();
        g != nullptr && g->Enabled()) {
        const Rgba a = image.Color() * g->Color1();
        const Rgba b = image.Color() * g->Color2();
        // In corner order, a-b-b-a puts the first colour on the left and the second on the right;
        // a-a-b-b puts the first at the bottom and the second at the top.
        colors = g->Direction() == GradientDirection::Horizontal ? CornerColors{a, b, b, a}
                                                                 : CornerColors{a, a, b, b};
    }
    m_scratch.clear();
    if (image.Type() == ImageType::Filled) {
        AppendFilled(m_scratch, rect, uv, colors, image.GetFillMethod(), image.FillAmount(),
                     image.FillOrigin(), image.FillClockwise());
    } else {
        AppendQuad(m_scratch, rect, uv, colors);
    }
    const Material* material = image.GetMaterial().Get();
    const GradientUniforms g = material ? ReadGradient(*material) : GradientUniforms{};
    Batch({texture ? m_textures.Prepare(*texture) : m_textures.White(), g.mode,
           g.mode == FlatMode::Textured ? nullptr : material},
          m_scratch);
    ++m_stats.uiElementsDrawn;
}

// Bakes the font the first time a label needs it, and returns whether text can be drawn. The first
// font asset is used; the fallback bytes serve only when there are no font assets.
bool SceneRenderer::EnsureFont() {
    if (m_font.Ready()) {
        return true;
    }
    if (m_fontTried) {
        return false;
    }
    // Set before baking, so a failure is logged once and not retried for each label in each frame.
    // A font must therefore be available before the first text is drawn.
    m_fontTried = true;
    std::string error = "no font";
    const std::vector<Font*> fonts = m_engine.Assets().All<Font>();
    if (!fonts.empty()) {
        error = m_font.Bake(fonts.front()->Bytes(), kBakedFontHeight);
    } else if (!m_fallbackFont.empty()) {
        error = m_font.Bake(m_fallbackFont, kBakedFontHeight);
    }
    if (!error.empty()) {
        Log::Warning("render: text is not drawn (" + error + ")");
        return false;
    }
    std::vector<Rgba8> texels(m_font.Pixels().size());
    for (std::size_t i = 0; i < texels.size(); ++i) {
        // The baked value is glyph coverage and goes into alpha. Colour is white everywhere, so
        // the vertex colour tints the text, and linear filtering at glyph edges blends in no dark
        // fringe.
        texels[i] = {255, 255, 255, m_font.Pixels()[i]};
    }
    glGenTextures(1, &m_fontTexture);
    glBindTexture(GL_TEXTURE_2D, m_fontTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_font.Width(), m_font.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texels.data());
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without this
    // setting the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void SceneRenderer::DrawText(SceneNode& node, float scaleFactor) {
    const TextLabel& label = *node.GetScript<TextLabel>();
    const RectTransform* rt = node.GetScript<RectTransform>();
    if (rt == nullptr || label.Text().empty() || label.Color().a <= 0.0f || !EnsureFont()) {
        return;
    }
    const Rect rect = rt->ScreenRect();
    const float pixelHeight = static_cast<float>(label.FontSize()) * scaleFactor;
    const float k = pixelHeight / m_font.BakedPixelHeight();
    const float ascent = m_font.Ascent() * k;
    // The descent is subtracted because it is negative below the baseline; the factor 1.1 adds a
    // tenth as line spacing. With a baked height of 60, ascent 48 and descent -12, a 30 pixel
    // label has k 0.5, ascent 24 and line height 33.
    const float lineHeight = (m_font.Ascent() - m_font.Descent()) * k * 1.1f;
    const std::string_view text = label.Text();
    std::size_t lines = 1;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    const auto alignment = static_cast<int>(label.Alignment());
    // Relies on the alignment enum counting row by row from the upper left: value 5 gives column 2
    // and row 1, right and middle.
    const int column = alignment % 3; // left, centre, right
    const int row = alignment / 3;    // upper, middle, lower
    const float blockHeight = lineHeight * static_cast<float>(lines);
    // The top edge of the text block, with y pointing up. Two lines of 33 in a 100 pixel high
    // rectangle at y 0, set to the middle, give (100 + 66) / 2 = 83, leaving 17 pixels above and
    // below.
    const float top = row == 0   ? rect.y + rect.height
                      : row == 1 ? rect.y + (rect.height + blockHeight) * 0.5f
                                 : rect.y + blockHeight;
    float baseline = top - ascent;
    const Rgba color = label.Color();
    m_scratch.clear();
    std::size_t start = 0;
    // The comparison includes the text's size so that a trailing newline yields a last, empty
    // line, matching the count above. For a letter followed by a newline, start takes the values 0
    // and 2, then 3 ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        // Each line is measured by itself, so centred and right-aligned lines are placed
        // independently of each other.
        const float width = m_font.MeasureLine(line, pixelHeight);
        const float x = column == 0   ? rect.x
                        : column == 1 ? rect.x + (rect.width - width) * 0.5f
                                      : rect.x + rect.width - width;
        m_glyphs.clear();
        m_font.LayoutLine(line, pixelHeight, m_glyphs);
        for (const GlyphQuad& q : m_glyphs) {
            AppendQuad(
                m_scratch,
                Rect::MinMax({x + q.min.x, baseline + q.min.y}, {x + q.max.x, baseline + q.max.y}),
                Rect::MinMax(q.uvMin, q.uvMax), Uniform(color));
        }
        baseline -= lineHeight;
        start = end + 1;
    }
    // The whole label goes in as one batch entry, and consecutive labels join it because they
    // share the font texture. Colour travels in the vertices, so differently coloured labels need
    // no separate draw.
    Batch({m_fontTexture, FlatMode::Text, nullptr}, m_scratch);
    ++m_stats.uiElementsDrawn;
}

} // namespace platform::render
