// `Image`: a UI graphic showing a sprite (none: a plain rectangle of its colour), drawn whole,
// nine-sliced, tiled or partly filled. The fill settings are data for the renderer: how much
// shows (FillAmount, clamped to [0, 1]), along what (horizontal, vertical, or radially through
// 90, 180 or 360 degrees), from which side or corner (FillOrigin, 0 = left / bottom / the first
// corner) and which way round. Relies on graphic.h and sprite.h.
#pragma once

#include "platform/math/mathf.h"
#include "platform/media/sprite.h"
#include "platform/serialization/type_desc.h"
#include "platform/ui/graphic.h"

#include <span>

namespace platform {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
std::span<const EnumName> EnumNamesOf(ImageType);
std::span<const EnumName> EnumNamesOf(FillMethod);

class Image final : public Graphic {
    TUFT_SCRIPT(Image)
public:
    Handle<Sprite> GetSprite() const { return m_sprite; }
    void SetSprite(Handle<Sprite> sprite) { m_sprite = std::move(sprite); }

    ImageType Type() const { return m_imageType; }
    void SetType(ImageType type) { m_imageType = type; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    float FillAmount() const { return m_fillAmount; }
    // NaN counts as 0.
    void SetFillAmount(float amount) {
        m_fillAmount = amount > 0.0f ? mathf::Clamp01(amount) : 0.0f;
    }
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise) { m_fillClockwise = clockwise; }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }

    // The graphic's, then "sprite", "type", "fillMethod", "fillAmount", "fillOrigin",
    // "fillClockwise", "preserveAspect".
    void VisitFields(FieldVisitor& visitor) override;

private:
    Handle<Sprite> m_sprite;
    ImageType m_imageType = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1.0f;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
};

} // namespace platform
