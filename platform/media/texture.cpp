// Texel storage, wrapping and filtering shared by every texture, and Texture2D's pixel access.
#include "platform/media/texture.h"

#include "platform/log/log.h"
#include "platform/media/render_target.h"

#include <cmath>
#include <stdexcept>

namespace platform {

namespace {
// Maps any integer to 0..size - 1. It needs size > 0, which the Texture constructor ensures.
int WrapCoordinate(int value, int size, WrapMode wrap) {
    if (wrap == WrapMode::Clamp) {
        return value < 0 ? 0 : (value >= size ? size - 1 : value);
    }
    // The remainder takes the sign of the value: for size 4, -1 gives -1, which becomes 3 below,
    // while -4 gives 0 and stays.
    const int m = value % size;
    return m < 0 ? m + size : m;
}
} // namespace

Texture::Texture(int width, int height, TextureFormat format)
    : m_width(width), m_height(height), m_format(format) {
    // Besides empty storage, this rules out a zero size reaching the remainder in WrapCoordinate.
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("a texture needs a positive size, not " +
                                    std::to_string(width) + " x " + std::to_string(height));
    }
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Only the vector that matches the format is filled. Load and Store choose by the same format,
    // so the other one is never indexed there.
    if (format == TextureFormat::Rgba8) {
        m_bytes.assign(count, Rgba8{});
    } else {
        m_floats.assign(count, Rgba(0.0f, 0.0f, 0.0f, 0.0f));
    }
}

// Rows are stored one after another from y = 0, and both coordinates are wrapped first. At width 4
// with a repeating wrap, (-1, 1) becomes (3, 1), which is index 1 x 4 + 3 = 7.
std::size_t Texture::IndexOf(int x, int y) const {
    const int wx = WrapCoordinate(x, m_width, m_wrap);
    const int wy = WrapCoordinate(y, m_height, m_wrap);
    return static_cast<std::size_t>(wy) * static_cast<std::size_t>(m_width) +
           static_cast<std::size_t>(wx);
}

// The index is not checked: callers take it from IndexOf or from a loop over the texel count.
void Texture::Store(std::size_t index, Rgba color) {
    if (m_format == TextureFormat::Rgba8) {
        m_bytes[index] = color.ToRgba8();
    } else {
        m_floats[index] = color;
    }
}

// Replaces the whole storage without checking size or format; SetPixels32 checks both before
// calling.
void Texture::StoreRgba8(std::vector<Rgba8>&& texels) {
    m_bytes = std::move(texels);
}

Rgba Texture::Load(std::size_t index) const {
    return m_format == TextureFormat::Rgba8 ? Rgba::FromRgba8(m_bytes[index]) : m_floats[index];
}

Rgba Texture::Texel(int x, int y) const {
    return Load(IndexOf(x, y));
}

Rgba Texture::Sample(float u, float v) const {
    const float x = u * static_cast<float>(m_width);
    const float y = v * static_cast<float>(m_height);
    if (m_filter == FilterMode::Point) {
        // Floor rather than a plain cast, which would round -0.25 up to 0; floor gives -1, and
        // that then wraps to the proper edge texel.
        return Texel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    }
    // Texel centres sit at half-integers: blend the four around the point.
    const float fx = x - 0.5f;
    const float fy = y - 0.5f;
    // The lower-left texel of the four, with the fraction past its centre as weight. At width 4, u
    // = 0.5 gives x = 2 and fx = 1.5, so texels 1 and 2 each count half.
    const float x0f = std::floor(fx);
    const float y0f = std::floor(fy);
    const float tx = fx - x0f;
    const float ty = fy - y0f;
    const int x0 = static_cast<int>(x0f);
    const int y0 = static_cast<int>(y0f);
    // x0 can be -1 and x0 + 1 can equal the width; Texel wraps both. At u = 0, Clamp blends texel
    // 0 with itself, while a repeating wrap blends the last and first texels equally. Weights lie
    // between 0 and 1, so the unclamped blend does not overshoot.
    const Rgba bottom = Rgba::LerpUnclamped(Texel(x0, y0), Texel(x0 + 1, y0), tx);
    const Rgba top = Rgba::LerpUnclamped(Texel(x0, y0 + 1), Texel(x0 + 1, y0 + 1), tx);
    return Rgba::LerpUnclamped(bottom, top, ty);
}

Texture2D::Texture2D(int width, int height, TextureFormat format, std::string name)
    : Texture(width, height, format) {
    SetName(std::move(name));
}

// Called first by the pixel methods here. Texel and Sample do not call it, so a texture that is
// not readable can still be the source of a Blit.
void Texture2D::RequireReadable() const {
    if (!m_readable) {
        throw TextureNotReadableError("texture '" + Name() + "' is not readable");
    }
}

Rgba Texture2D::GetPixel(int x, int y) const {
    RequireReadable();
    // Coordinates outside the texture follow the wrap mode instead of failing; SetPixel does the
    // same through IndexOf.
    return Texel(x, y);
}

void Texture2D::SetPixel(int x, int y, Rgba color) {
    RequireReadable();
    Store(IndexOf(x, y), color);
}

std::vector<Rgba> Texture2D::GetPixels() const {
    RequireReadable();
    const auto count = static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height());
    std::vector<Rgba> pixels(count);
    // Runs in storage order, so the result is row by row from y = 0, the layout SetPixels expects.
    for (std::size_t i = 0; i < count; ++i) {
        pixels[i] = Load(i);
    }
    return pixels;
}

void Texture2D::SetPixels(std::span<const Rgba> pixels) {
    RequireReadable();
    const auto count = static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height());
    // Checked before the first write, so a wrong count leaves the texels as they were.
    if (pixels.size() != count) {
        throw std::invalid_argument("texture '" + Name() + "' has " + std::to_string(count) +
                                    " texels, not " + std::to_string(pixels.size()));
    }
    for (std::size_t i = 0; i < count; ++i) {
        Store(i, pixels[i]);
    }
}

void Texture2D::SetPixels32(std::vector<Rgba8> pixels) {
    RequireReadable();
    // A float texture keeps its texels in the other vector, so bytes stored there would not be
    // read by Load.
    if (Format() != TextureFormat::Rgba8) {
        throw std::invalid_argument("texture '" + Name() + "' does not store 8-bit texels");
    }
    const auto count = static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height());
    if (pixels.size() != count) {
        throw std::invalid_argument("texture '" + Name() + "' has " + std::to_string(count) +
                                    " texels, not " + std::to_string(pixels.size()));
    }
    // The caller's buffer becomes the storage, with no conversion per texel.
    StoreRgba8(std::move(pixels));
}

Rgba8 Texture2D::GetPixel32(int x, int y) const {
    RequireReadable();
    if (Format() != TextureFormat::Rgba8) {
        throw std::invalid_argument("texture '" + Name() + "' does not store 8-bit texels");
    }
    // Returns the stored bytes directly, without the trip through float colour that GetPixel
    // makes.
    return LoadRgba8(IndexOf(x, y));
}

void Texture2D::SetPixel32(int x, int y, Rgba8 texel) {
    RequireReadable();
    if (Format() != TextureFormat::Rgba8) {
        throw std::invalid_argument("texture '" + Name() + "' does not store 8-bit texels");
    }
    StoreRgba8(IndexOf(x, y), texel);
}

std::span<Rgba8> Texture2D::Rgba8TexelsForWriting() {
    RequireReadable();
    if (Format() != TextureFormat::Rgba8) {
        throw std::invalid_argument("texture '" + Name() + "' does not store 8-bit texels");
    }
    // Readability and format are checked once, when the span is taken, not on each write through
    // it.
    return Rgba8Storage();
}

void Texture2D::Fill(Rgba color) {
    RequireReadable();
    const auto count = static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height());
    if (Format() == TextureFormat::Rgba8) {
        // Encoded once: every texel gets the same bytes.
        const Rgba8 texel = color.ToRgba8();
        for (std::size_t i = 0; i < count; ++i) {
            StoreRgba8(i, texel);
        }
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        Store(i, color);
    }
}

void Texture2D::ReadPixels(const TexelRect& rect, int destX, int destY) {
    RequireReadable();
    // Empty when no target was set or when ReleaseTemporary has cleared it; that case is logged
    // and leaves this texture unchanged.
    const RenderTarget* source = RenderTarget::Active().Get();
    if (source == nullptr) {
        Log::Error("ReadPixels into '" + Name() + "': no render target is active");
        return;
    }
    // A rect of zero width or height passes and copies nothing. Negative sizes are refused here,
    // which is why the destination test need not repeat that.
    const bool insideSource = rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 &&
                              rect.x + rect.width <= source->Width() &&
                              rect.y + rect.height <= source->Height();
    // At width 4, destX = 3 with a rect 2 wide ends at 5 and is refused.
    const bool insideDest = destX >= 0 && destY >= 0 && destX + rect.width <= Width() &&
                            destY + rect.height <= Height();
    // Thrown before any texel is written. Without this test an overhanging rect would wrap around
    // through IndexOf and Texel instead of failing. If neither side fits, the message names the
    // render target.
    if (!insideSource || !insideDest) {
        throw IndexOutOfRangeError("ReadPixels into '" + Name() + "': the " +
                                   std::to_string(rect.width) + " x " +
                                   std::to_string(rect.height) + " rect does not fit " +
                                   (insideSource ? "this texture" : "the render target"));
    }
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            // Goes through float colour, so the two formats may differ; an Rgba8 destination
            // converts in Store.
            Store(IndexOf(destX + x, destY + y), source->Texel(rect.x + x, rect.y + y));
        }
    }
}

} // namespace platform
