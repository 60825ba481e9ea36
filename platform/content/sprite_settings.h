// How a PNG becomes a sprite. Without settings an image is a sprite of the whole image, pivot at
// its centre, 100 pixels per world unit, sampled bilinear and repeating, pixels readable. A
// settings file next to the image, named after it with ".json" added ("sprites/heart.png.json"),
// changes any of that:
//
//   { "pixelsPerUnit": 64, "pivot": [0.5, 0], "rect": [0, 0, 32, 32],
//     "filter": "Point", "wrap": "Clamp", "readable": false }
//
// "rect" is x, y, width, height in texels from the image's bottom-left corner; a zero size means
// the whole image. "filter" is "Point" or "Bilinear", "wrap" "Repeat" or "Clamp". Unknown keys
// are refused like unknown fields of a document.
// Relies on the field declarations and platform/media's texture and sprite.
#pragma once

#include "platform/math/vec4.h"
#include "platform/media/sprite.h"
#include "platform/serialization/json_value_codec.h"

#include <string>

namespace platform {

struct SpriteSettings {
    float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
    Vec2 pivot{0.5f, 0.5f};
    Vec4 rect{0.0f, 0.0f, 0.0f, 0.0f};
    std::string filter = "Bilinear";
    std::string wrap = "Repeat";
    bool readable = true;

    void VisitFields(FieldVisitor& visitor);
};

// Reads a settings file; throws std::runtime_error naming the key ("pivot.y: expected a float").
SpriteSettings ReadSpriteSettings(const Json& document);

// Applies the filter, wrap and readable settings to the texture and makes its sprite; throws
// std::runtime_error for a rect outside the image or a pixels per unit that is not positive.
std::unique_ptr<Sprite> MakeSprite(const SpriteSettings& settings, Texture2D& texture,
                                   std::string name);

} // namespace platform
