// `Slider`: a value between a minimum and a maximum, shown by a fill rectangle.
//
// Value() always lies in [MinValue(), MaxValue()] (rounded to the nearest whole number, halves
// to even, when WholeNumbers()); setting it clamps and, when the stored value changes, runs the
// value-changed listeners with the new value (SetValueWithoutNotify does not). Changing the limits
// or whole-numbers re-clamps the same way. A maximum below the minimum is raised to it. The fill
// rectangle, when set, is stretched along the direction to show the normalised value: its anchors
// become [0, n] (left to right, bottom to top) or [1 - n, 1] (the reverse directions) on that axis.
// The value is set by code; the pointer does not drag it. Relies on NodeScript, events/event.h
// and rect_transform.h.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/events/event.h"
#include "platform/scene/node_script.h"
#include "platform/serialization/type_desc.h"
#include "platform/ui/rect_transform.h"

#include <span>

namespace platform {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
std::span<const EnumName> EnumNamesOf(SliderDirection);

class Slider final : public NodeScript {
    TUFT_SCRIPT(Slider)
public:
    using ValueChangedEvent = Event<void(float)>;

    float MinValue() const { return m_min; }
    void SetMinValue(float min);
    float MaxValue() const { return m_max; }
    void SetMaxValue(float max);
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float Value() const { return m_value; }
    void SetValue(float value) { Store(value, true); }
    void SetValueWithoutNotify(float value) { Store(value, false); }
    // (Value - min) / (max - min); 0 when min == max.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    SliderDirection Direction() const { return m_direction; }
    void SetDirection(SliderDirection direction);
    Handle<RectTransform> FillRect() const { return m_fillRect; }
    void SetFillRect(Handle<RectTransform> fill);

    ValueChangedEvent& OnValueChanged() { return m_onValueChanged; }

    // "minValue", "maxValue", "wholeNumbers", "value", "interactable", "direction", "fillRect".
    void VisitFields(FieldVisitor& visitor) override;

private:
    float Constrain(float value) const;
    void Store(float value, bool notify);
    void UpdateFill();

    float m_min = 0.0f;
    float m_max = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    bool m_interactable = true;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    Handle<RectTransform> m_fillRect;
    ValueChangedEvent m_onValueChanged;
};

} // namespace platform
