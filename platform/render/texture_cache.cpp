// Uploading textures; see texture_cache.h.
#include "platform/render/texture_cache.h"

namespace platform::render {

// Maps each texture's address to a GL name, with a handle beside it that tells whether the object
// once seen at that address still lives. Prepare creates, refreshes and binds entries on the way
// to a draw, while Prune and this destructor give the GL names back. The context that made them
// must therefore still be current when the cache is destroyed.
TextureCache::~TextureCache() {
    for (auto& [key, entry] : m_entries) {
        glDeleteTextures(1, &entry.id);
    }
    if (m_white != 0) {
        glDeleteTextures(1, &m_white);
    }
}

// Binds the texture only on the call that creates it, so callers must bind the returned name
// themselves.
GLuint TextureCache::White() {
    if (m_white == 0) {
        const Rgba8 white{255, 255, 255, 255};
        glGenTextures(1, &m_white);
        glBindTexture(GL_TEXTURE_2D, m_white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return m_white;
}

GLuint TextureCache::Prepare(const Texture& texture) {
    Entry& entry = m_entries[static_cast<const void*>(&texture)];
    // An empty handle means a new entry, or a destroyed texture whose address has been reused.
    // Resetting the entry keeps the old pixelVersion from matching by chance and showing the old
    // image.
    if (!entry.texture) {
        if (entry.id != 0) {
            glDeleteTextures(1, &entry.id);
        }
        entry = Entry{};
        entry.texture = Handle<Texture>(const_cast<Texture*>(&texture));
        glGenTextures(1, &entry.id);
    }
    glBindTexture(GL_TEXTURE_2D, entry.id);
    if (!entry.uploaded || entry.pixelVersion != texture.PixelVersion()) {
        const int width = texture.Width();
        const int height = texture.Height();
        // Bottom row first, which is also the order GL takes rows in. 8-bit texels go up as
        // they are stored; float ones are converted into the kept buffer.
        const Rgba8* texels = texture.Rgba8Texels().data();
        if (texture.Format() != TextureFormat::Rgba8) {
            m_pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
            std::size_t i = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    m_pixels[i++] = texture.Texel(x, y).ToRgba8();
                }
            }
            texels = m_pixels.data();
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texels);
        entry.pixelVersion = texture.PixelVersion();
        entry.uploaded = true;
        ++m_uploads;
    }
    // Set on each call, outside the upload check, so a changed mode takes effect without a new
    // upload. GL's default minifying filter expects mipmaps; only level 0 exists, so without this
    // the texture would be incomplete.
    const GLint filter = texture.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.Wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return entry.id;
}

void TextureCache::Prune() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!it->second.texture) {
            glDeleteTextures(1, &it->second.id);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform::render
