// ProgressCircle: a radially filled image showing a value from 0 to 1, with a value label. While
// the image is not full, writing fillValue shows the value and raises OnUpdate (so writing 1
// fills it and raises OnUpdate); once it is full, the next write raises OnComplete, once in the
// widget's life, and a full image is never lowered again. The image is on the descendant
// "FillBackground", the label on the descendant "Units". Relies on the platform's image and text
// label, and on the deep child search of the foundation's helpers.
#pragma once

#include "platform/events/event.h"
#include "platform/math/rgba.h"
#include "platform/scene/node_script.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace ui {

class ProgressCircle : public platform::NodeScript {
    TUFT_SCRIPT(ProgressCircle)
public:
    using WidgetEvent = platform::Event<void()>;

    WidgetEvent OnUpdate;
    WidgetEvent OnComplete;

    platform::Rgba mainColor = platform::Rgba::White;
    bool displayUnits = true;
    bool percentMode = true;
    platform::Rgba unitsColor = platform::Rgba::White;

    float fillValue() const { return m_fFillValue; }
    void fillValue(float value);

    bool IsCompleted() const { return m_bIsCompleted; }
    platform::Image* FillImage() const { return m_iFillImage.Get(); }
    platform::TextLabel* Units() const { return m_txtUnits.Get(); }

    void OnCreate() override;
    void OnBeforeFirstFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void InitProgressBar();
    void UpdateProgressBar();

    platform::Handle<platform::Image> m_iFillImage;
    platform::Handle<platform::TextLabel> m_txtUnits;
    bool m_bIsCompleted = false;
    float m_fFillValue = 0.0f;
};

} // namespace ui
