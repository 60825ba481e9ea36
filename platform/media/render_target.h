// `RenderTarget`: a texture that is drawn into rather than written pixel by pixel, plus the
// engine's pool of temporary targets and its active target.
//
// Headless, "drawing into" a target is Blit: every destination texel takes the source sampled at
// that texel's centre with the source's filter mode (Bilinear by default; Point takes the nearest
// texel) and wrap mode, so a copy between equal sizes is exact and a copy between sizes scales.
// The destination's format applies (an Rgba8 target rounds to 8 bits). Colour values are copied
// as they are: no colour-space conversion. The depth buffer is a number kept for the renderer.
//
// Temporary targets come from a per-engine pool: GetTemporary hands out a released target of the
// same size, depth and format when there is one (its old texels are left as they were, as on a
// device: clear or blit over it), else a new one. ReleaseTemporary gives it back; releasing a
// target that is not a temporary one in use logs a warning and does nothing. The active target -
// what Texture2D::ReadPixels reads from - is none until set, and per engine; releasing the active
// target makes none active.
// Relies on texture.h and the scene's EngineLocal.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/media/texture.h"

namespace platform {

class RenderTarget final : public Texture {
public:
    RenderTarget(int width, int height, int depthBits = 0,
                 TextureFormat format = TextureFormat::Rgba8, std::string name = {});

    std::string_view KindName() const override { return "RenderTarget"; }

    int DepthBits() const { return m_depthBits; }
    bool IsTemporary() const { return m_temporary; }

    // Every texel becomes `color`.
    void Clear(Rgba color);

    // Draws `source` over the whole of `destination` (see above).
    static void Blit(const Texture& source, RenderTarget& destination);

    // From the current engine's pool.
    static RenderTarget& GetTemporary(int width, int height, int depthBits = 0,
                                      TextureFormat format = TextureFormat::Rgba8);
    static void ReleaseTemporary(RenderTarget& target);

    static Handle<RenderTarget> Active();
    static void SetActive(Handle<RenderTarget> target);

private:
    friend class RenderTargetPool;
    int m_depthBits;
    bool m_temporary = false;
};

} // namespace platform
