// stb_image_write is compiled here with static linkage so this copy never meets another in a
// binary. The outline is the band where the blurred coverage crosses the letter's edge.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include "tools/letter_baker/letter_pictures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// The library's own code trips GCC's optimiser-stage null-dereference check once inlined here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace tuft::tools {
namespace {

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::runtime_error("PNG: pixel count does not match the size");
    }
    std::vector<std::uint8_t> png;
    if (stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4) == 0) {
        throw std::runtime_error("PNG: the encoder failed");
    }
    return png;
}

std::vector<std::uint8_t> OutlinePng(const GlyphField& field) {
    const int size = field.size;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // 1 on the edge (blurred coverage 0.5), falling to 0 a few pixels either side.
            const float edge = 1.0f - std::abs(field.BlurredAt(x, y) - 0.5f) * 3.2f;
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * size + x) * 4];
            p[0] = 255;
            p[1] = 250;
            p[2] = 240;
            p[3] = ToByte(edge * 0.9f);
        }
    }
    return EncodePng(rgba, size, size);
}

std::vector<std::uint8_t> ReferencePng(const GlyphField& field, Rgb8 colour) {
    const int size = field.size;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float inside = field.CoverageAt(x, y);
            // Darker toward the edge, as the relief's shoulders catch less light.
            const float shade =
                0.72f + 0.28f * std::clamp((field.BlurredAt(x, y) - 0.5f) * 2.5f, 0.0f, 1.0f);
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * size + x) * 4];
            for (int c = 0; c < 3; ++c) {
                p[c] = ToByte(static_cast<float>(colour[static_cast<std::size_t>(c)]) / 255.0f *
                              shade);
            }
            p[3] = ToByte(inside);
        }
    }
    return EncodePng(rgba, size, size);
}

} // namespace tuft::tools
