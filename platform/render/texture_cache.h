// `TextureCache`: the GPU copies of textures, keyed by texture identity, uploaded on first use
// and again only when the texture's PixelVersion moved; filtering and wrapping follow the
// texture's modes. Also owns the 1x1 white texture untextured draws sample. Entries of destroyed
// textures are dropped by Prune(). Needs a current GL context. Relies on media/texture.h, gl.h.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/media/texture.h"
#include "platform/render/gl.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform::render {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture of `texture`, uploaded first when its pixels changed.
    GLuint Prepare(const Texture& texture);
    GLuint White();
    void Prune();

    std::uint64_t UploadCount() const { return m_uploads; }

private:
    struct Entry {
        Handle<Texture> texture;
        GLuint id = 0;
        std::uint64_t pixelVersion = 0;
        bool uploaded = false;
    };

    std::unordered_map<const void*, Entry> m_entries;
    GLuint m_white = 0;
    std::uint64_t m_uploads = 0;
    std::vector<Rgba8> m_pixels;
};

} // namespace platform::render
