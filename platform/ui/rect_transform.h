// `RectTransform`: the rectangle a UI element occupies, laid out against its parent's rectangle.
//
// The parent rectangle is that of the nearest ancestor with a RectTransform or a Canvas (a canvas
// gives its CanvasRect; an element outside any canvas lays out against the screen). Then, with
// P the parent rectangle:
//   anchor corners  a0 = P.min + anchorMin * P.size,  a1 = P.min + anchorMax * P.size
//   size            = (a1 - a0) + sizeDelta
//   pivot point     = a0 + (a1 - a0) * pivot + anchoredPosition
//   rect            = [pivot point - size * pivot, pivot point + size * (1 - pivot)]
// so with both anchors at one point sizeDelta is the size, and with stretched anchors it is how
// much larger than the anchored area the element is. Offsets are the rect's corners relative to
// the anchor corners. Rects are in canvas units with the canvas's bottom-left at (0, 0); the node's
// own rotation and scale are visual only and take no part in layout or hit testing.
// Computed on demand from the live values, so moving an anchor moves every descendant at once.
// Relies on NodeScript, canvas.h and the Rect of sprite.h.
#pragma once

#include "platform/math/vec2.h"
#include "platform/media/sprite.h"
#include "platform/scene/node_script.h"

namespace platform {

class Canvas;

class RectTransform final : public NodeScript {
    TUFT_SCRIPT(RectTransform)
public:
    Vec2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vec2 anchor) { m_anchorMin = anchor; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vec2 anchor) { m_anchorMax = anchor; }
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vec2 position) { m_anchoredPosition = position; }
    Vec2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vec2 delta) { m_sizeDelta = delta; }
    Vec2 Pivot() const { return m_pivot; }
    void SetPivot(Vec2 pivot) { m_pivot = pivot; }

    // The rect's bottom-left corner relative to the lower anchor corner, and its top-right
    // relative to the upper one. Setting one keeps the other corner where it is.
    Vec2 OffsetMin() const;
    void SetOffsetMin(Vec2 offset);
    Vec2 OffsetMax() const;
    void SetOffsetMax(Vec2 offset);

    // The laid-out rectangle in canvas units, and the parent's.
    Rect GetRect() const;
    Rect ParentRect() const;
    // The same rectangle in screen pixels (canvas units times the canvas's scale factor).
    Rect ScreenRect() const;
    // Where the pivot lies on screen, in pixels; setting it moves the anchored position so that
    // the pivot lands on `pixels` (a hand's fingertip on a point of the screen).
    Vec2 PivotScreenPoint() const;
    void SetPivotScreenPoint(Vec2 pixels);

    // The canvas this element belongs to: the nearest on its node or an ancestor, or nullptr.
    Canvas* GetCanvas() const;

    // "anchorMin", "anchorMax", "anchoredPosition", "sizeDelta", "pivot".
    void VisitFields(FieldVisitor& visitor) override;

private:
    struct Layout {
        Vec2 anchor0;
        Vec2 anchor1;
        Rect rect;
    };
    Layout ComputeLayout() const;

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_anchoredPosition{0.0f, 0.0f};
    Vec2 m_sizeDelta{100.0f, 100.0f};
    Vec2 m_pivot{0.5f, 0.5f};
};

} // namespace platform
