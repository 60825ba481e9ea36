// Slider value constraints, notification and the fill rectangle.
#include "platform/ui/slider.h"

#include "platform/math/mathf.h"
#include "platform/serialization/field_visitor.h"

#include <cmath>

namespace platform {

// Keeps a slider's value, limits and fill rectangle in step. Every value change made through the
// setters passes through Store, which constrains the number, drops it if nothing changed, then
// redraws the fill and only after that raises the event, so listeners see finished state. Limit
// changes are settled first and then push the current value through the same path.
float Slider::Constrain(float value) const {
    if (std::isnan(value)) {
        value = m_min;
    }
    // With limits 0.2 to 0.8, a value of 0.6 rounds to 1 and is then clamped to 0.8.
    if (m_wholeNumbers) {
        value = mathf::Round(value);
    }
    // Clamping last keeps the limits even when no whole number lies between them.
    return mathf::Clamp(value, m_min, m_max);
}

void Slider::Store(float value, bool notify) {
    const float v = Constrain(value);
    if (v == m_value) {
        return;
    }
    m_value = v;
    UpdateFill();
    if (notify) {
        m_onValueChanged.Raise(m_value);
    }
}

void Slider::SetMinValue(float min) {
    m_min = min;
    // The newly set minimum wins: with a maximum of 3, a minimum of 5 lifts both limits to 5.
    // SetMaxValue instead gives way to the existing minimum.
    if (m_max < m_min) {
        m_max = m_min;
    }
    Store(m_value, true);
    // Store returns early when the value survives unchanged, yet its fraction has moved: a value
    // of 6 in 0 to 10 shows 0.6, but 0.5 once the minimum is 2.
    UpdateFill();
}

void Slider::SetMaxValue(float max) {
    m_max = max < m_min ? m_min : max;
    Store(m_value, true);
    UpdateFill();
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    Store(m_value, true);
}

float Slider::NormalizedValue() const {
    return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
    // Rounding still applies afterwards: 0.33 on a whole-number slider from 0 to 10 gives 3.3,
    // stored as 3.
    SetValue(mathf::LerpUnclamped(m_min, m_max, mathf::Clamp01(normalized)));
}

void Slider::SetDirection(SliderDirection direction) {
    m_direction = direction;
    UpdateFill();
}

void Slider::SetFillRect(Handle<RectTransform> fill) {
    m_fillRect = std::move(fill);
    UpdateFill();
}

void Slider::UpdateFill() {
    RectTransform* fill = m_fillRect.Get();
    if (fill == nullptr) {
        return;
    }
    const float n = NormalizedValue();
    // Starting from the current anchors leaves the axis across the direction as it was laid out.
    Vec2 lo = fill->AnchorMin();
    Vec2 hi = fill->AnchorMax();
    switch (m_direction) {
    case SliderDirection::LeftToRight:
        lo.x = 0.0f;
        hi.x = n;
        break;
    case SliderDirection::RightToLeft:
        lo.x = 1.0f - n;
        hi.x = 1.0f;
        break;
    case SliderDirection::BottomToTop:
        lo.y = 0.0f;
        hi.y = n;
        break;
    case SliderDirection::TopToBottom:
        lo.y = 1.0f - n;
        hi.y = 1.0f;
        break;
    }
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
}

std::span<const EnumName> EnumNamesOf(SliderDirection) {
    // The numbers follow the enumerators' declared order, so change both together. Static storage
    // keeps the returned span valid after the call.
    static constexpr EnumName names[] = {
        {0, "LeftToRight"}, {1, "RightToLeft"}, {2, "BottomToTop"}, {3, "TopToBottom"}};
    return names;
}

void Slider::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "minValue", m_min);
    Field(visitor, "maxValue", m_max);
    Field(visitor, "wholeNumbers", m_wholeNumbers);
    Field(visitor, "value", m_value);
    Field(visitor, "interactable", m_interactable);
    Field(visitor, "direction", m_direction);
    Field(visitor, "fillRect", m_fillRect);
}

} // namespace platform
