// Fuzzes a PNG with its sprite settings beside it, as the content library reads a sprite: the
// first two bytes give the settings' length (little-endian), then the settings JSON, then the
// PNG. A decoded texture has exactly width x height texels; a sprite made from it lies inside it.
#include "platform/content/png_texture_reader.h"
#include "platform/content/sprite_settings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t settingsLength = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
    const std::span<const unsigned char> settingsText(data + 2, settingsLength);
    const std::span<const unsigned char> png(data + 2 + settingsLength, size - 2 - settingsLength);

    std::unique_ptr<platform::Texture2D> texture;
    try {
        texture = platform::ReadPngTexture(png, "fuzz");
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (texture->Width() <= 0 || texture->Height() <= 0 ||
        texture->Rgba8Texels().size() != static_cast<std::size_t>(texture->Width()) *
                                             static_cast<std::size_t>(texture->Height())) {
        std::abort(); // texels of another size than the image
    }
    const platform::Json document =
        platform::Json::parse(settingsText.begin(), settingsText.end(), nullptr, false);
    if (document.is_discarded()) {
        return 0;
    }
    try {
        const platform::SpriteSettings settings = platform::ReadSpriteSettings(document);
        const auto sprite = platform::MakeSprite(settings, *texture, "fuzz");
        const platform::Rect rect = sprite->TextureRect();
        if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > texture->Width() + 1e-3f ||
            rect.y + rect.height > texture->Height() + 1e-3f) {
            std::abort(); // a sprite reaching outside its texture
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
