// `Canvas`: the root of a tree of UI elements drawn over the screen ("screen space overlay").
//
// The canvas covers the whole screen as the input snapshot reports it. Its elements are laid out
// in canvas units: screen pixels divided by the scale factor. The factor is 1 unless set, either
// directly or from a reference resolution the UI was authored for - then the factor blends, in
// log space, the width ratio (match 0) and the height ratio (match 1) of the screen to the
// reference, so authored sizes keep their proportion to the screen. Canvases draw in ascending
// SortingOrder (equal orders: the one enabled first draws first); the UI event system looks at
// those enabled. A canvas that fits the safe area scales so the whole reference resolution fits
// inside the screen's safe area (the smaller of the two ratios) and lays its children out in that
// safe area, so one authored layout serves narrow phones, tablets and landscape screens alike and
// nothing lands under a notch. A canvas inside another canvas's tree is part of that tree. Relies
// on NodeScript, the engine's input snapshot and ui_event_system.h.
#pragma once

#include "platform/math/vec2.h"
#include "platform/media/sprite.h"
#include "platform/scene/node_script.h"

namespace platform {

class Canvas final : public NodeScript {
    TUFT_SCRIPT(Canvas)
public:
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // A fixed factor (positive; anything else is taken as 1); clears a reference resolution.
    void SetScaleFactor(float factor);
    // Scale by the screen against `resolution` (both sides positive), `match` in [0, 1].
    void SetReferenceResolution(Vec2 resolution, float match);
    // The reference resolution fits whole inside the safe area, children lay out in it.
    void SetFitSafeArea(bool fit) { m_fitSafeArea = fit; }
    bool FitsSafeArea() const { return m_fitSafeArea && HasReferenceResolution(); }
    float ScaleFactor() const;

    // The screen in pixels: (0, 0, width, height).
    Rect PixelRect() const;
    // The screen's safe area in pixels (the whole screen when nothing is cut out).
    Rect SafePixelRect() const;
    // What the canvas's children lay out in: the screen, or the safe area for a canvas that fits
    // it, divided by ScaleFactor().
    Rect CanvasRect() const;
    Vec2 ScreenToCanvas(Vec2 pixels) const { return pixels / ScaleFactor(); }

    void OnEnabled() override;
    void OnDisabled() override;
    // "sortingOrder", "scaleFactor", "referenceResolution" ((0, 0): none), "match",
    // "fitSafeArea".
    void VisitFields(FieldVisitor& visitor) override;

private:
    bool HasReferenceResolution() const {
        return m_referenceResolution.x > 0.0f && m_referenceResolution.y > 0.0f;
    }

    int m_sortingOrder = 0;
    float m_scaleFactor = 1.0f;
    Vec2 m_referenceResolution;
    float m_match = 0.0f;
    bool m_fitSafeArea = false;
};

} // namespace platform
