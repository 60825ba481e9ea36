// ProgressBar: a UI slider showing a value from 0 to 1 (or from 1 down to 0 when isReverse), with
// a value label. Writing fillValue clamps it and shows it, raising OnUpdate, until the end value
// is written: that raises OnComplete once in the widget's life, and the slider and label keep the
// last value shown before it. The fill image is on the descendant "FillBackground", the label on
// the descendant "Units". Relies on the platform's slider, image and text label, and on the deep
// child search of the foundation's helpers.
#pragma once

#include "platform/events/event.h"
#include "platform/math/rgba.h"
#include "platform/scene/node_script.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace ui {

class ProgressBar : public platform::NodeScript {
    TUFT_SCRIPT(ProgressBar)
public:
    using WidgetEvent = platform::Event<void()>;

    WidgetEvent OnUpdate;
    WidgetEvent OnComplete;

    bool isReverse = false;
    platform::Rgba mainColor = platform::Rgba::White;
    bool displayUnits = true;
    bool percentMode = true;
    platform::Rgba unitsColor = platform::Rgba::White;

    float fillValue() const { return m_fFillValue; }
    void fillValue(float value);

    bool IsCompleted() const { return m_bIsCompleted; }
    platform::Slider* GetSlider() const { return m_slider.Get(); }
    platform::TextLabel* Units() const { return m_txtUnits.Get(); }

    void OnCreate() override;
    // The authored settings; the found parts and the value are the widget's own.
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void InitProgressBar();
    void UpdateProgressBar();

    platform::Handle<platform::Slider> m_slider;
    platform::Handle<platform::Image> m_iFillImage;
    platform::Handle<platform::TextLabel> m_txtUnits;
    bool m_bIsCompleted = false;
    float m_fFillValue = 0.0f;
};

} // namespace ui
