// The anchor layout of rectangle transforms, parent to child.
#include "platform/ui/rect_transform.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"
#include "platform/ui/canvas.h"

namespace platform {

namespace {

// Finds where a UI element lies by climbing to the nearest ancestor that supplies a rectangle and
// applying the element's anchors, size delta and pivot to it. ComputeLayout does this work, and
// the rect, offset and screen-point methods derive their answers from its result. Nothing is
// cached, so a read costs a climb up the tree and sees values written just before. Work is done in
// canvas units; the canvas scale enters only where screen pixels are read or given.
float ScaleOf(const Canvas* canvas) {
    return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

} // namespace

Canvas* RectTransform::GetCanvas() const {
    return Node().GetScriptInParent<Canvas>();
}

// Ancestors with neither script are passed over. A RectTransform ancestor computes its own rect
// the same way, so the calls recurse upwards until a canvas or the screen ends them.
Rect RectTransform::ParentRect() const {
    for (const SceneNode* n = Node().Parent(); n != nullptr; n = n->Parent()) {
        // A canvas defines its node's rectangle, whatever a RectTransform there says.
        if (const Canvas* canvas = n->GetScript<Canvas>()) {
            return canvas->CanvasRect();
        }
        if (const RectTransform* parent = n->GetScript<RectTransform>()) {
            return parent->GetRect();
        }
    }
    const ScreenSize size = GetEngine().InputNow().Screen().size;
    return {0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height)};
}

RectTransform::Layout RectTransform::ComputeLayout() const {
    if (const Canvas* canvas = Node().GetScript<Canvas>()) {
        const Rect r = canvas->CanvasRect();
        // The canvas's own corners stand in for the anchor corners, so both offsets read zero
        // here.
        return {r.Min(), r.Max(), r};
    }
    const Rect parent = ParentRect();
    const Vec2 a0 = parent.Min() + Vec2::Scale(m_anchorMin, parent.Size());
    const Vec2 a1 = parent.Min() + Vec2::Scale(m_anchorMax, parent.Size());
    // On one axis, with a parent from 0 to 800, anchors 0 and 1, sizeDelta -20, pivot 0.5 and
    // position 0: size is 780, the pivot point 400 and min 400 - 390 = 10.
    const Vec2 size = (a1 - a0) + m_sizeDelta;
    const Vec2 pivotPoint = a0 + Vec2::Scale(a1 - a0, m_pivot) + m_anchoredPosition;
    const Vec2 min = pivotPoint - Vec2::Scale(size, m_pivot);
    return {a0, a1, Rect{min.x, min.y, size.x, size.y}};
}

Rect RectTransform::GetRect() const {
    return ComputeLayout().rect;
}

Rect RectTransform::ScreenRect() const {
    const Rect r = GetRect();
    const float s = ScaleOf(GetCanvas());
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Vec2 RectTransform::PivotScreenPoint() const {
    const Rect r = GetRect();
    return (r.Min() + Vec2::Scale(r.Size(), m_pivot)) * ScaleOf(GetCanvas());
}

void RectTransform::SetPivotScreenPoint(Vec2 pixels) {
    // The pivot point is a0 + (a1 - a0) * pivot + anchoredPosition (see the header).
    const Layout l = ComputeLayout();
    const Vec2 anchorPoint = l.anchor0 + Vec2::Scale(l.anchor1 - l.anchor0, m_pivot);
    m_anchoredPosition = pixels / ScaleOf(GetCanvas()) - anchorPoint;
}

Vec2 RectTransform::OffsetMin() const {
    const Layout l = ComputeLayout();
    return l.rect.Min() - l.anchor0;
}

Vec2 RectTransform::OffsetMax() const {
    const Layout l = ComputeLayout();
    return l.rect.Max() - l.anchor1;
}

void RectTransform::SetOffsetMin(Vec2 offset) {
    // Moving the lower corner by d grows the size by -d and moves the pivot point by d * (1 -
    // pivot).
    const Vec2 d = offset - OffsetMin();
    // With pivot 0.5 and d = 10, the size shrinks by 10 and the pivot point moves by 5, so the
    // lower edge moves 5 + 5 = 10 and the upper 5 - 5 = 0.
    m_sizeDelta -= d;
    m_anchoredPosition += Vec2::Scale(d, Vec2::One - m_pivot);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    const Vec2 d = offset - OffsetMax();
    m_sizeDelta += d;
    m_anchoredPosition += Vec2::Scale(d, m_pivot);
}

void RectTransform::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "anchorMin", m_anchorMin);
    Field(visitor, "anchorMax", m_anchorMax);
    Field(visitor, "anchoredPosition", m_anchoredPosition);
    Field(visitor, "sizeDelta", m_sizeDelta);
    Field(visitor, "pivot", m_pivot);
}

} // namespace platform
