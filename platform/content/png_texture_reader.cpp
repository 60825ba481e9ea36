/*
 * Turns PNG bytes into a texture in three steps: check the chunks, decode with stb_image, then
 * copy the rows in reverse order into a texel vector that is moved into the texture. The decoder's
 * buffer is freed by hand on both the normal and the throwing path.
 */
#include "platform/content/png_texture_reader.h"

#include "platform/content/png_chunks.h"

#include <climits>
#include <cstring>
#include <stb_image.h>
#include <stdexcept>
#include <vector>

namespace platform {

std::unique_ptr<Texture2D> ReadPngTexture(std::span<const unsigned char> bytes, std::string name) {
    // The decoder trusts the chunk lengths it reads: the table is walked first.
    CheckPngChunks(bytes);
    // stb_image takes the length as an int, so a larger size would be changed by the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        throw std::runtime_error("the image is too large");
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    constexpr int kRgba = 4;
    // Asking for four channels fixes the output at 4 bytes per texel; `channels` only receives the
    // file's own count.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                            &height, &channels, kRgba);
    if (pixels == nullptr) {
        throw std::runtime_error(std::string("not a readable PNG image: ") + stbi_failure_reason());
    }
    // Bottom row first, as the engine's textures store them; 8-bit texels stay 8-bit.
    std::vector<Rgba8> texels;
    // The resize can throw when memory runs out, and `pixels` has no owner that would free it.
    try {
        const auto rowLength = static_cast<std::size_t>(width);
        texels.resize(rowLength * static_cast<std::size_t>(height));
        for (int row = 0; row < height; ++row) {
            // Image rows come top first: at height 3, texture row 0 copies image row 2 and row 2
            // copies image row 0.
            const stbi_uc* source = pixels + static_cast<std::size_t>(height - 1 - row) *
                                                 rowLength * static_cast<std::size_t>(kRgba);
            std::memcpy(texels.data() + static_cast<std::size_t>(row) * rowLength, source,
                        rowLength * sizeof(Rgba8));
        }
    } catch (...) {
        stbi_image_free(pixels);
        throw;
    }
    stbi_image_free(pixels);
    auto texture =
        std::make_unique<Texture2D>(width, height, TextureFormat::Rgba8, std::move(name));
    texture->SetPixels32(std::move(texels));
    texture->Apply();
    return texture;
}

} // namespace platform
