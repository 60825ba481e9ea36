// Textures: `Texture`, the base of everything a material can sample (size, filtering, wrapping,
// pixel storage), and `Texture2D`, the texture scripts read and write pixel by pixel.
//
// Pixels are stored bottom row first, (0, 0) the bottom-left texel, in one of two formats:
// Rgba8 (8 bits a channel: values are clamped to [0, 1] and rounded on the way in, as
// Rgba::ToRgba8) or RgbaFloat (kept exactly). Coordinates outside the texture follow its wrap mode
// (Repeat: modulo the size; Clamp: the nearest edge texel), for reading and writing alike.
//
// Writes change the CPU copy at once; Apply() marks them for the renderer (PixelVersion bumps).
// A texture loaded as not readable refuses pixel access with TextureNotReadableError, as the
// GPU-only textures of a device would. No colour-space conversion ever happens.
// Relies on the math types, the asset base and the engine's error types.
#pragma once

#include "platform/assets/asset.h"
#include "platform/core/errors.h"
#include "platform/math/rgba.h"
#include "platform/math/vec2.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

enum class TextureFormat { Rgba8, RgbaFloat };
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

// Pixel access on a texture that keeps no CPU copy.
class TextureNotReadableError : public EngineError {
public:
    explicit TextureNotReadableError(const std::string& message)
        : EngineError("TextureNotReadableError", message) {}
};

// A rectangle of texels: (x, y) its bottom-left texel.
struct TexelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Texture : public Asset {
public:
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    TextureFormat Format() const { return m_format; }

    FilterMode Filter() const { return m_filter; }
    void SetFilter(FilterMode filter) { m_filter = filter; }
    WrapMode Wrap() const { return m_wrap; }
    void SetWrap(WrapMode wrap) { m_wrap = wrap; }

    // The texel at (x, y) after wrapping, without the readable check: for the engine's own
    // copies (blits), which run on the GPU on a device.
    Rgba Texel(int x, int y) const;
    // The filtered colour at texture coordinates (u, v) in [0, 1] (texel centres at
    // (i + 0.5) / size), by the filter and wrap modes.
    Rgba Sample(float u, float v) const;

    // Bumps on Apply() (and on every copy into a render target).
    std::uint64_t PixelVersion() const { return m_pixelVersion; }

    // The texels of an Rgba8 texture as stored, bottom row first (empty for RgbaFloat): what a
    // renderer uploads as it is, with no conversion per texel.
    std::span<const Rgba8> Rgba8Texels() const { return m_bytes; }

protected:
    // Sizes must be positive; anything else is refused with std::invalid_argument.
    Texture(int width, int height, TextureFormat format);

    std::size_t IndexOf(int x, int y) const;
    void Store(std::size_t index, Rgba color);
    // Replaces every texel of an Rgba8 texture with `texels` (Width() * Height() of them, bottom
    // row first), moved in as they are.
    void StoreRgba8(std::vector<Rgba8>&& texels);
    // One texel of an Rgba8 texture, as it is stored.
    Rgba8 LoadRgba8(std::size_t index) const { return m_bytes[index]; }
    void StoreRgba8(std::size_t index, Rgba8 texel) { m_bytes[index] = texel; }
    std::span<Rgba8> Rgba8Storage() { return m_bytes; }
    Rgba Load(std::size_t index) const;
    void BumpPixelVersion() { ++m_pixelVersion; }

private:
    int m_width;
    int m_height;
    TextureFormat m_format;
    FilterMode m_filter = FilterMode::Bilinear;
    WrapMode m_wrap = WrapMode::Repeat;
    std::vector<Rgba8> m_bytes; // Rgba8
    std::vector<Rgba> m_floats; // RgbaFloat
    std::uint64_t m_pixelVersion = 0;
};

class Texture2D final : public Texture {
public:
    // A texture of transparent black texels.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::Rgba8,
              std::string name = {});

    std::string_view KindName() const override { return "Texture2D"; }

    bool IsReadable() const { return m_readable; }
    void SetReadable(bool readable) { m_readable = readable; }

    Rgba GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba color);
    // Every texel, row after row from the bottom.
    std::vector<Rgba> GetPixels() const;
    // Width() * Height() colours in the same order; another count is refused with
    // std::invalid_argument and nothing changes.
    void SetPixels(std::span<const Rgba> pixels);
    // The same for 8-bit texels, kept as they are (decoded images go from decoder to renderer
    // with no float step). Only for an Rgba8 texture (else std::invalid_argument), and the count
    // must match as for SetPixels.
    void SetPixels32(std::vector<Rgba8> pixels);
    // One 8-bit texel, read or written as it is stored (no float step); coordinates follow the
    // wrap mode as for GetPixel. Only for an Rgba8 texture (else std::invalid_argument).
    Rgba8 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Rgba8 texel);
    // Every texel of an Rgba8 texture to write in place, bottom row first (texel (x, y) at
    // y * Width() + x): for a writer touching many texels a frame, with no per-texel checks.
    // Only for an Rgba8 texture (else std::invalid_argument); Apply() afterwards.
    std::span<Rgba8> Rgba8TexelsForWriting();
    // Fills every texel with one colour.
    void Fill(Rgba color);

    // Copies `rect` of the active render target (render_target.h) to this texture with its
    // bottom-left texel at (destX, destY). No active target: an error is logged and nothing
    // changes. A rect outside the target, or a destination outside this texture, is refused with
    // IndexOutOfRangeError and nothing changes. Apply() afterwards, as after any write.
    void ReadPixels(const TexelRect& rect, int destX, int destY);

    // Hands the written pixels to the renderer.
    void Apply() { BumpPixelVersion(); }

private:
    void RequireReadable() const;
    bool m_readable = true;
};

} // namespace platform
