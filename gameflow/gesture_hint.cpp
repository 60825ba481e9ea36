// The hint's beginning, its end at the first press, its return after a while without one, and the
// hand's gesture; see gesture_hint.h.
#include "gameflow/gesture_hint.h"

#include "gameflow/storage_manager.h"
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

bool GestureHint::Settled() {
    if (HintPath* path = m_Path.Get()) {
        return !path->ScreenEnds().has_value();
    }
    return m_Done;
}

void GestureHint::OnEnabled() {
    if (!m_HaveBaseSize && m_Hand) {
        m_BaseSize = m_Hand->SizeDelta();
        m_HaveBaseSize = true;
    }
    m_FirstLevel = StorageManager::Instance()->CurrentLevel() < m_FirstLevels;
    m_Started = false;
    m_Done = false;
    m_IntroHand = false;
    m_IdleHand = false;
    m_Time = 0.0f;
    m_Idle = 0.0f;
    if (Refresh()) {
        Begin();
    }
    Apply();
}

void GestureHint::OnFrame() {
    const bool ready = Refresh();
    if (!m_Started) {
        if (ready) {
            // The press that settled the hint waited for belongs to it: begin now, listen to
            // presses from the next frame.
            Begin();
        }
        Apply();
        return;
    }
    const platform::InputState& input = GetEngine().GetInput().State();
    if (input.PointerPressedThisFrame()) {
        m_Done = true;
        m_IntroHand = false;
        m_IdleHand = false;
        m_Idle = 0.0f;
    } else if (input.PointerHeld() || !ready) {
        m_Idle = 0.0f;
    } else {
        m_Idle += GetEngine().Time().DeltaTime();
    }
    if (ready && !m_IdleHand && m_Path && m_IdleSeconds > 0.0f && m_Idle >= m_IdleSeconds) {
        m_IdleHand = true;
        m_Time = 0.0f;
    } else if (m_HandShown) {
        m_Time += GetEngine().Time().DeltaTime();
        const float cycle = CycleSeconds();
        if (cycle > 0.0f) {
            m_Time = std::fmod(m_Time, cycle);
        }
    }
    Apply();
}

bool GestureHint::Refresh() {
    GestureHint* other = m_WaitFor.Get();
    const bool waiting = other != nullptr && other != this && !other->Settled();
    m_Ends.reset();
    if (HintPath* path = m_Path.Get(); path != nullptr && !waiting) {
        m_Ends = path->ScreenEnds();
        m_Ready = m_Ends.has_value();
    } else {
        m_Ready = !waiting;
    }
    return m_Ready;
}

void GestureHint::Begin() {
    m_Started = true;
    m_IntroHand = m_FirstLevel;
    m_Time = 0.0f;
    m_Idle = 0.0f;
}

void GestureHint::Apply() {
    m_HandShown = m_Started && m_Ready && (m_IntroHand || m_IdleHand);
    m_CaptionShown = m_Started && m_Ready && !m_Done;
    if (m_Hand) {
        m_Hand->Node().SetActive(m_HandShown);
        if (m_HandShown) {
            Place(m_Time);
        }
    }
    if (platform::SceneNode* caption = m_Caption.Get()) {
        caption->SetActive(m_CaptionShown);
    }
}

void GestureHint::Place(float time) {
    if (m_Ends) {
        m_Hand->SetPivotScreenPoint(m_Ends->from);
        m_From = m_Hand->AnchoredPosition();
        m_Hand->SetPivotScreenPoint(m_Ends->to);
        m_To = m_Hand->AnchoredPosition();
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
    platform::Field(visitor, "m_Path", m_Path);
    platform::Field(visitor, "m_Caption", m_Caption);
    platform::Field(visitor, "m_FirstLevels", m_FirstLevels);
    platform::Field(visitor, "m_IdleSeconds", m_IdleSeconds);
}

} // namespace gameflow
