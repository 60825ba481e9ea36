/*
 * Reads sprite settings from JSON and applies them to a texture to make a sprite.
 * ReadSpriteSettings starts from the struct's defaults, overwrites them from the document and
 * checks the values; MakeSprite then relies on the filter and wrap names being among those
 * accepted. Failures caught here leave as std::runtime_error.
 */
#include "platform/content/sprite_settings.h"

#include "platform/content/no_reference_codec.h"
#include "platform/serialization/field_visitor.h"
#include "platform/serialization/scene_document_format.h"

#include <stdexcept>

namespace platform {
void SpriteSettings::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "pixelsPerUnit", pixelsPerUnit);
    Field(visitor, "pivot", pivot);
    Field(visitor, "rect", rect);
    Field(visitor, "filter", filter);
    Field(visitor, "wrap", wrap);
    Field(visitor, "readable", readable);
}

SpriteSettings ReadSpriteSettings(const Json& document) {
    SpriteSettings settings;
    NoReferenceCodec references;
    try {
        OverwriteStoredFields(RefTo(settings), document, scene_document::FieldEncoding(references));
    } catch (const FieldError& e) {
        throw std::runtime_error(e.what());
    }
    if (settings.filter != "Point" && settings.filter != "Bilinear") {
        throw std::runtime_error("filter: expected \"Point\" or \"Bilinear\", not \"" +
                                 settings.filter + "\"");
    }
    if (settings.wrap != "Repeat" && settings.wrap != "Clamp") {
        throw std::runtime_error("wrap: expected \"Repeat\" or \"Clamp\", not \"" + settings.wrap +
                                 "\"");
    }
    // Written as a negated comparison so that NaN is refused too.
    if (!(settings.pixelsPerUnit > 0.0f)) {
        throw std::runtime_error("pixelsPerUnit: must be positive");
    }
    return settings;
}

std::unique_ptr<Sprite> MakeSprite(const SpriteSettings& settings, Texture2D& texture,
                                   std::string name) {
    // The texture is changed before the sprite is built, so it keeps these settings even if the
    // constructor below throws.
    texture.SetFilter(settings.filter == "Point" ? FilterMode::Point : FilterMode::Bilinear);
    texture.SetWrap(settings.wrap == "Clamp" ? WrapMode::Clamp : WrapMode::Repeat);
    texture.SetReadable(settings.readable);
    Rect rect{settings.rect.x, settings.rect.y, settings.rect.z, settings.rect.w};
    // Only when both sizes are zero does the whole image replace the rect, and x and y are then
    // dropped: [5, 5, 0, 0] starts at 0, 0. A rect such as [0, 0, 32, 0] goes to the sprite as it
    // is.
    if (rect.width == 0.0f && rect.height == 0.0f) {
        rect = Rect{0.0f, 0.0f, static_cast<float>(texture.Width()),
                    static_cast<float>(texture.Height())};
    }
    try {
        return std::make_unique<Sprite>(Handle<Texture>(&texture), rect, settings.pivot,
                                        settings.pixelsPerUnit, std::move(name));
    } catch (const std::invalid_argument& e) {
        // std::invalid_argument is not a std::runtime_error, so it is converted for callers that
        // catch the latter.
        throw std::runtime_error(std::string("rect: ") + e.what());
    }
}

} // namespace platform
