// `SpriteRenderer`: draws a sprite at its node, tinted by a colour (white: as the sprite is),
// optionally mirrored. Bounds are the sprite's box (mirrored with it); no sprite draws nothing.
// Relies on renderer.h and sprite.h.
#pragma once

#include "platform/media/renderer.h"
#include "platform/media/sprite.h"

namespace platform {

class SpriteRenderer final : public Renderer {
    TUFT_SCRIPT(SpriteRenderer)
public:
    Handle<Sprite> GetSprite() const { return m_sprite; }
    void SetSprite(Handle<Sprite> sprite) { m_sprite = std::move(sprite); }
    Rgba Color() const { return m_color; }
    void SetColor(Rgba color) { m_color = color; }
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }

    Bounds LocalBounds() const override;

    // The renderer's, then "sprite", "color", "flipX", "flipY".
    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<Sprite> m_sprite;
    Rgba m_color = Rgba::White;
    bool m_flipX = false;
    bool m_flipY = false;
};

} // namespace platform
