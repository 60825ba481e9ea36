// GestureHint: a first-time hint - a hand doing the gesture a step asks for (dragging over the
// letter, tapping a choice, dragging a piece) - shown from the moment the hint is enabled until
// the player's first pointer press; then it hides for good (until enabled again).
//
// One pass of the gesture: the hand presses at m_From (shrinks to m_PressScale of its authored
// size), moves to m_To while pressed, releases there (grows back) and rests; then again. A tap is
// a gesture with m_From = m_To. A hint can wait for another one (m_WaitFor): it stays hidden while
// that one shows and starts the frame after it is done, so that the press that ended the first
// hint does not also end this one.
//
// The hand is a child node whose RectTransform the hint moves; keep its image out of the pointer
// ray (raycastTarget off) so it never takes a press from what it points at. Game time drives it.
// Relies on the frame's input snapshot and the UI rectangle transform.
#pragma once

#include "platform/math/vec2.h"
#include "platform/scene/node_script.h"
#include "platform/ui/rect_transform.h"

namespace gameflow {

class GestureHint : public platform::NodeScript {
    TUFT_SCRIPT(GestureHint)
public:
    // --- authored ----------------------------------------------------------------------------
    // The hand; its node is shown and hidden, its anchored position and size animated.
    platform::Handle<platform::RectTransform> m_Hand;
    // Where the gesture starts and ends, as anchored positions of the hand.
    platform::Vec2 m_From;
    platform::Vec2 m_To;
    float m_PressSeconds = 0.25f;
    float m_MoveSeconds = 1.0f;
    float m_RestSeconds = 0.6f;
    // The hand's size while pressed, as a share of its authored size.
    float m_PressScale = 0.8f;
    // Optional: the hint that must be done before this one shows.
    platform::Handle<GestureHint> m_WaitFor;

    // True from the first pointer press seen while showing; cleared when enabled.
    bool Done() const { return m_Done; }
    // The hand is out: started, not done.
    bool Showing() const { return m_Started && !m_Done; }
    // One pass of the gesture, in seconds.
    float CycleSeconds() const;

    // Starts over: not done, the hand at the start of the gesture (or hidden while waiting).
    void OnEnabled() override;
    void OnFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    void Place(float time);
    void SetHandShown(bool shown);
    bool WaitingForOther() const;

    bool m_Started = false;
    bool m_Done = false;
    float m_Time = 0.0f;
    bool m_HaveBaseSize = false;
    platform::Vec2 m_BaseSize;
};

} // namespace gameflow
