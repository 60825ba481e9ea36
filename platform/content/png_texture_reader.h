// Decodes a PNG file into a readable Rgba8 texture: every channel as stored (no colour-space
// conversion), grey and palette images expanded to RGBA, rows turned so that the texture's row 0
// is the image's bottom row (the engine's textures start at the bottom left).
// The chunk table is walked before the decoder sees a byte, with the size limits of png_chunks.h.
// Throws std::runtime_error with the reason for bytes that are not a PNG image.
// Relies on stb_image and platform/media's Texture2D.
#pragma once

#include "platform/media/texture.h"

#include <memory>
#include <span>
#include <string>

namespace platform {

std::unique_ptr<Texture2D> ReadPngTexture(std::span<const unsigned char> bytes, std::string name);

} // namespace platform
