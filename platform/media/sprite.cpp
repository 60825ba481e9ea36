// Sprite validation and placement.
#include "platform/media/sprite.h"

#include <stdexcept>

namespace platform {

namespace {
Rect WholeOf(const Handle<Texture>& texture) {
    // Runs while the arguments of the delegated constructor are built, so a missing texture throws
    // here before its size is read.
    if (!texture) {
        throw std::invalid_argument("a sprite of a whole texture needs the texture");
    }
    return {0.0f, 0.0f, static_cast<float>(texture->Width()),
            static_cast<float>(texture->Height())};
}
} // namespace

// The texture is passed on by copy, not moved, because WholeOf reads it in the same argument list
// and the order of evaluation is not fixed.
Sprite::Sprite(Handle<Texture> texture, std::string name)
    : Sprite(texture, WholeOf(texture), {0.5f, 0.5f}, kDefaultPixelsPerUnit, std::move(name)) {}

Sprite::Sprite(Handle<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
               std::string name)
    : m_texture(std::move(texture)), m_rect(rect), m_pivot(pivot), m_pixelsPerUnit(pixelsPerUnit) {
    SetName(std::move(name));
    // Written as a negated "all positive" so that NaN, which fails every comparison, is refused
    // too.
    if (!(rect.width > 0.0f && rect.height > 0.0f && pixelsPerUnit > 0.0f)) {
        throw std::invalid_argument("sprite '" + Name() +
                                    "' needs a positive rect size and pixels per unit");
    }
    // With an explicit rect the texture may be none; there is then no size to check against.
    if (const Texture* t = m_texture.Get()) {
        if (rect.x < 0.0f || rect.y < 0.0f ||
            rect.x + rect.width > static_cast<float>(t->Width()) ||
            rect.y + rect.height > static_cast<float>(t->Height())) {
            throw std::invalid_argument("sprite '" + Name() + "': its rect leaves texture '" +
                                        t->Name() + "'");
        }
    }
}

Bounds Sprite::LocalBounds() const {
    const Vec2 size = Size();
    // The centre's offset from the pivot. A 200 x 100 texel rect at 100 pixels per unit is 2 x 1
    // units; pivot (0, 0) puts the centre at (1, 0.5), and pivot (0.5, 0.5) at the origin.
    const Vec2 center = Vec2::Scale(Vec2(0.5f, 0.5f) - m_pivot, size);
    return Bounds(Vec3(center), Vec3(size));
}

} // namespace platform
