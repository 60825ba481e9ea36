/*
 * Builds a centred row of dots by copying a template, then fills them from the left according to
 * one count. Stepping changes the count and redraws the whole row, while a reset empties the dots
 * directly. The built list, not the authored number, bounds the count.
 */
#include "ui/widgets/progress_dots.h"

#include "platform/content/instantiate.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"
#include "platform/ui/rect_transform.h"

#include <string>

namespace ui {

namespace {
constexpr platform::InvokableMethod kInvokable[] = {
    platform::Invokable<&ProgressDots::NextStep>("NextStep"),
    platform::Invokable<&ProgressDots::PreviousStep>("PreviousStep"),
    platform::Invokable<&ProgressDots::Reset>("Reset"),
};
} // namespace

// The dot needs a first child carrying an image, since the calls that follow use m_fillImage
// unchecked.
void ProgressDots::Dot::Init() {
    Node().SetActive(true);
    m_fillImage = Node().ChildCount() > 0 ? Node().Child(0).GetScript<platform::Image>() : nullptr;
    DisableFillDot();
}

void ProgressDots::Dot::SetColor(platform::Rgba _color) {
    m_fillImage->SetColor(_color);
}

// Only the child holding the fill is switched; the dot's own node stays active.
void ProgressDots::Dot::EnableFillDot() {
    isEnable = true;
    m_fillImage->Node().SetActive(true);
}

void ProgressDots::Dot::DisableFillDot() {
    isEnable = false;
    m_fillImage->Node().SetActive(false);
}

void ProgressDots::OnBeforeFirstFrame() {
    m_goDotInstanciate = Node().FindChild(kTemplateName);
    m_listDots.clear();
    m_iCurrentDot = 0;
    m_bIsCompleted = false;
    InitDots();
}

void ProgressDots::InitDots() {
    platform::SceneNode& dotTemplate = *m_goDotInstanciate;
    // Read only for copies that have a rectangle themselves.
    const platform::RectTransform* shape = dotTemplate.GetScript<platform::RectTransform>();
    for (int i = 0; i < numberDot; ++i) {
        platform::SceneNode* made = platform::Instantiate(dotTemplate, &Node());
        if (made == nullptr) {
            return; // the copy's failure is in the log
        }
        made->SetName("dot_" + std::to_string(i));
        if (platform::RectTransform* rect = made->GetScript<platform::RectTransform>()) {
            // Offsets are symmetric about 0: three dots get -1, 0 and 1, four get -1.5 to 1.5.
            // With dots 20 wide, three stand at -30, 0 and 30 from the template's place.
            const float offset = static_cast<float>(i) - static_cast<float>(numberDot - 1) * 0.5f;
            rect->SetAnchoredPosition(
                shape->AnchoredPosition() +
                platform::Vec2{offset * shape->SizeDelta().x * kSpacing, 0.0f});
        }
        Dot& dot = made->AddScript<Dot>();
        // Init must come before SetColor, because it finds the image that gets the colour.
        dot.Init();
        dot.SetColor(dotColor);
        m_listDots.emplace_back(&dot);
    }
    // Destroyed only after the loop, as each copy is made from it and shape points to its
    // rectangle.
    GetEngine().Destroy(dotTemplate);
}

void ProgressDots::NextStep() {
    const int count = static_cast<int>(m_listDots.size());
    if (m_iCurrentDot < count) {
        ++m_iCurrentDot;
        if (m_iCurrentDot == count && !m_bIsCompleted) {
            // Listeners run while IsCompleted() is still false and the last dot is not yet filled.
            OnComplete.Raise();
            m_bIsCompleted = true;
        }
    }
    UpdateDots();
}

// Leaves m_bIsCompleted alone, so stepping back and forward again does not repeat OnComplete.
void ProgressDots::PreviousStep() {
    if (m_iCurrentDot > 0) {
        --m_iCurrentDot;
    }
    UpdateDots();
}

void ProgressDots::UpdateDots() {
    // Counts from 1 to compare with the number of filled dots: a count of 2 fills dot_0 and dot_1.
    for (std::size_t i = 1; i <= m_listDots.size(); ++i) {
        Dot& dot = *m_listDots[i - 1];
        if (static_cast<int>(i) <= m_iCurrentDot) {
            dot.EnableFillDot();
        } else {
            dot.DisableFillDot();
        }
    }
    OnUpdate.Raise();
}

// Raises no OnUpdate, unlike a step, and lets OnComplete be raised again.
void ProgressDots::Reset() {
    m_iCurrentDot = 0;
    m_bIsCompleted = false;
    for (const auto& dot : m_listDots) {
        dot->DisableFillDot();
    }
}

std::span<const platform::InvokableMethod> ProgressDots::InvokableMethods() const {
    return kInvokable;
}

void ProgressDots::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "numberDot", numberDot);
    platform::Field(visitor, "dotColor", dotColor);
}

} // namespace ui
