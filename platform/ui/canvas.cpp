// Canvas size and scale, and its registration with the UI event system.
#include "platform/ui/canvas.h"

#include "platform/math/mathf.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"
#include "platform/ui/ui_event_system.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Converts between screen pixels and the units children lay out in. The setters only store
// settings; the factor and rectangles are computed from the input snapshot on each call, so a
// resized screen shows at the next call. CanvasRect joins the two, dividing the chosen pixel
// rectangle by ScaleFactor.
void Canvas::SetScaleFactor(float factor) {
    m_scaleFactor = factor > 0.0f ? factor : 1.0f;
    // ScaleFactor looks at the reference first, so one left here would hide the fixed factor.
    m_referenceResolution = {};
}

void Canvas::SetReferenceResolution(Vec2 resolution, float match) {
    m_referenceResolution = resolution.x > 0.0f && resolution.y > 0.0f ? resolution : Vec2();
    m_match = mathf::Clamp01(match);
}

float Canvas::ScaleFactor() const {
    if (!HasReferenceResolution()) {
        // The field visitor gets m_scaleFactor directly, past the setter's check, and callers
        // divide by the result.
        return m_scaleFactor > 0.0f ? m_scaleFactor : 1.0f;
    }
    if (m_fitSafeArea) {
        const Rect safe = SafePixelRect();
        return std::min(safe.width / m_referenceResolution.x,
                        safe.height / m_referenceResolution.y);
    }
    const Rect screen = PixelRect();
    const float logWidth = std::log2(screen.width / m_referenceResolution.x);
    const float logHeight = std::log2(screen.height / m_referenceResolution.y);
    // With a 1000 x 1000 reference, a 2000 x 500 screen and match 0.5, the logs 1 and -1 meet at
    // 0, giving factor 1; averaging the plain ratios would give 1.25.
    return std::exp2(mathf::LerpUnclamped(logWidth, logHeight, m_match));
}

Rect Canvas::PixelRect() const {
    const ScreenSize size = GetEngine().InputNow().Screen().size;
    return {0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height)};
}

Rect Canvas::SafePixelRect() const {
    const ScreenInfo& screen = GetEngine().InputNow().Screen();
    // Inside Canvas the bare name PixelRect finds the method, so the type is written in full.
    const ::platform::PixelRect& safe = screen.safeArea;
    if (safe.width <= 0 || safe.height <= 0) {
        return PixelRect();
    }
    return {static_cast<float>(safe.x), static_cast<float>(safe.y), static_cast<float>(safe.width),
            static_cast<float>(safe.height)};
}

Rect Canvas::CanvasRect() const {
    const Rect pixels = FitsSafeArea() ? SafePixelRect() : PixelRect();
    const float scale = ScaleFactor();
    return {pixels.x / scale, pixels.y / scale, pixels.width / scale, pixels.height / scale};
}

void Canvas::OnEnabled() {
    UiEventSystem::Current().AddCanvas(*this);
}

void Canvas::OnDisabled() {
    UiEventSystem::Current().RemoveCanvas(*this);
}

void Canvas::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "sortingOrder", m_sortingOrder);
    Field(visitor, "scaleFactor", m_scaleFactor);
    Field(visitor, "referenceResolution", m_referenceResolution);
    Field(visitor, "match", m_match);
    Field(visitor, "fitSafeArea", m_fitSafeArea);
}

} // namespace platform
