// `Sprite`: a rectangle of a texture shown as a flat picture, with the point it is placed by
// (pivot) and its scale in the world (pixels per unit).
//
// The rect is in texels of the texture, bottom-left origin; the pivot is a fraction of the rect
// ((0.5, 0.5) the centre, (0, 0) the bottom-left corner). A sprite is Size() = rect size / pixels
// per unit world units large, placed so that the pivot sits at its node's origin.
// Relies on texture.h and bounds.h.
#pragma once

#include "platform/assets/asset.h"
#include "platform/core/engine_object.h"
#include "platform/math/vec2.h"
#include "platform/media/texture.h"
#include "platform/mesh/bounds.h"

#include <string>

namespace platform {

// A rectangle in float units, (x, y) its bottom-left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Inclusive of the bottom and left edges, exclusive of the top and right ones, so that
    // rectangles sharing an edge never both contain a point on it.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    static constexpr Rect MinMax(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

class Sprite final : public Asset {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // The whole texture, pivot at the centre.
    explicit Sprite(Handle<Texture> texture, std::string name = {});
    // A rect that leaves the texture, or a non-positive rect size or pixels per unit, is refused
    // with std::invalid_argument.
    Sprite(Handle<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = kDefaultPixelsPerUnit, std::string name = {});

    std::string_view KindName() const override { return "Sprite"; }

    Handle<Texture> GetTexture() const { return m_texture; }
    const Rect& TextureRect() const { return m_rect; }
    Vec2 Pivot() const { return m_pivot; }
    // The pivot in texels from the rect's bottom-left corner.
    Vec2 PivotPixels() const { return Vec2::Scale(m_pivot, m_rect.Size()); }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }

    // World-unit size and the box around the node's origin (z extent 0).
    Vec2 Size() const { return m_rect.Size() / m_pixelsPerUnit; }
    Bounds LocalBounds() const;

private:
    Handle<Texture> m_texture;
    Rect m_rect;
    Vec2 m_pivot;
    float m_pixelsPerUnit;
};

} // namespace platform
