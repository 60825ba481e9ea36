#include "gameflow/gesture_hint.h"

#include "platform/math/mathf.h"
#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

#include <algorithm>
#include <cmath>

namespace gameflow {
namespace {

// Eased both ways, so the hand sets off and arrives softly.
float Smooth(float t) {
    t = platform::mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

// The share of a phase of `length` seconds that has passed `elapsed` seconds into it; a phase of
// no length is over at once.
float Share(float elapsed, float length) {
    return length > 0.0f ? elapsed / length : 1.0f;
}

} // namespace

float GestureHint::CycleSeconds() const {
    return std::max(0.0f, m_PressSeconds) * 2.0f + std::max(0.0f, m_MoveSeconds) +
           std::max(0.0f, m_RestSeconds);
}

void GestureHint::OnEnabled() {
    if (!m_HaveBaseSize && m_Hand) {
        m_BaseSize = m_Hand->SizeDelta();
        m_HaveBaseSize = true;
    }
    m_Done = false;
    m_Time = 0.0f;
    m_Started = !WaitingForOther();
    SetHandShown(m_Started);
    if (m_Started) {
        Place(0.0f);
    }
}

void GestureHint::OnFrame() {
    if (m_Done) {
        return;
    }
    if (!m_Started) {
        if (WaitingForOther()) {
            return;
        }
        // The press that ended the other hint belongs to it: start now, listen from next frame.
        m_Started = true;
        m_Time = 0.0f;
        SetHandShown(true);
        Place(0.0f);
        return;
    }
    if (GetEngine().GetInput().State().PointerPressedThisFrame()) {
        m_Done = true;
        SetHandShown(false);
        return;
    }
    m_Time += GetEngine().Time().DeltaTime();
    const float cycle = CycleSeconds();
    if (cycle > 0.0f) {
        m_Time = std::fmod(m_Time, cycle);
    }
    Place(m_Time);
}

void GestureHint::Place(float time) {
    if (!m_Hand) {
        return;
    }
    const float press = std::max(0.0f, m_PressSeconds);
    const float move = std::max(0.0f, m_MoveSeconds);
    // How far along the way (0 at m_From, 1 at m_To) and how far pressed (0 up, 1 down).
    float along = 0.0f;
    float pressed = 0.0f;
    if (time < press) {
        pressed = Smooth(Share(time, press));
    } else if (time < press + move) {
        pressed = 1.0f;
        along = Smooth(Share(time - press, move));
    } else {
        along = 1.0f;
        pressed = 1.0f - Smooth(Share(time - press - move, press));
    }
    m_Hand->SetAnchoredPosition(m_From + (m_To - m_From) * along);
    const float scale = 1.0f + (m_PressScale - 1.0f) * pressed;
    m_Hand->SetSizeDelta(m_BaseSize * scale);
}

void GestureHint::SetHandShown(bool shown) {
    if (m_Hand) {
        m_Hand->Node().SetActive(shown);
    }
}

bool GestureHint::WaitingForOther() const {
    const GestureHint* other = m_WaitFor.Get();
    return other != nullptr && other != this && !other->Done();
}

void GestureHint::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "m_Hand", m_Hand);
    platform::Field(visitor, "m_From", m_From);
    platform::Field(visitor, "m_To", m_To);
    platform::Field(visitor, "m_PressSeconds", m_PressSeconds);
    platform::Field(visitor, "m_MoveSeconds", m_MoveSeconds);
    platform::Field(visitor, "m_RestSeconds", m_RestSeconds);
    platform::Field(visitor, "m_PressScale", m_PressScale);
    platform::Field(visitor, "m_WaitFor", m_WaitFor);
}

} // namespace gameflow
