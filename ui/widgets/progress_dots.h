// ProgressDots: a row of dots built before the first frame from the template child
// "DotInstanciate" (numberDot copies named dot_0, dot_1, ...; the template is then destroyed),
// of which the first m_iCurrentDot are filled. NextStep and PreviousStep move the count within
// [0, numberDot] and redraw, raising OnUpdate every time; reaching the last dot raises OnComplete,
// before that redraw, once until Reset. A dot's fill is the first child of the dot node, with an
// image. The engine has no layout groups, so the built dots are laid out here: a row centred on
// the template's place, one and a half dot widths from centre to centre. Relies on the engine's
// instantiation and the platform's image and rectangle transform.
#pragma once

#include "platform/events/event.h"
#include "platform/math/rgba.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"
#include "platform/ui/image.h"

#include <span>
#include <string_view>
#include <vector>

namespace ui {

class ProgressDots : public platform::NodeScript {
    TUFT_SCRIPT(ProgressDots)
public:
    using WidgetEvent = platform::Event<void()>;
    static constexpr std::string_view kTemplateName = "DotInstanciate";
    // Centre to centre, in dot widths.
    static constexpr float kSpacing = 1.5f;

    class Dot : public platform::NodeScript {
    public:
        static constexpr std::string_view kScriptName = "ProgressDots.Dot";

        platform::Handle<platform::Image> m_fillImage;
        bool isEnable = false;

        void Init();
        void SetColor(platform::Rgba _color);
        void EnableFillDot();
        void DisableFillDot();
    };

    WidgetEvent OnUpdate;
    WidgetEvent OnComplete;

    int numberDot = 3;
    platform::Rgba dotColor = platform::Rgba::White;

    void NextStep();
    void PreviousStep();
    void Reset();

    int CurrentDot() const { return m_iCurrentDot; }
    bool IsCompleted() const { return m_bIsCompleted; }
    const std::vector<platform::Handle<Dot>>& Dots() const { return m_listDots; }

    void OnBeforeFirstFrame() override;
    std::span<const platform::InvokableMethod> InvokableMethods() const override;
    // "numberDot", "dotColor".
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void InitDots();
    void UpdateDots();

    platform::Handle<platform::SceneNode> m_goDotInstanciate;
    std::vector<platform::Handle<Dot>> m_listDots;
    int m_iCurrentDot = 0;
    bool m_bIsCompleted = false;
};

} // namespace ui
