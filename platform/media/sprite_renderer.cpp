// A sprite renderer's bounds: the sprite's box, mirrored about the node's origin when flipped.
#include "platform/media/sprite_renderer.h"

#include "platform/serialization/field_visitor.h"

namespace platform {

Bounds SpriteRenderer::LocalBounds() const {
    const Sprite* sprite = m_sprite.Get();
    if (sprite == nullptr) {
        return {};
    }
    Bounds b = sprite->LocalBounds();
    if (m_flipX) {
        b.center.x = -b.center.x;
    }
    if (m_flipY) {
        b.center.y = -b.center.y;
    }
    return b;
}

void SpriteRenderer::VisitFields(FieldVisitor& visitor) {
    Renderer::VisitFields(visitor);
    Field(visitor, "sprite", m_sprite);
    Field(visitor, "color", m_color);
    Field(visitor, "flipX", m_flipX);
    Field(visitor, "flipY", m_flipY);
}

} // namespace platform
