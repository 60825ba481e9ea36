// GestureHint: the help a step gives - a hand doing the gesture the step asks for (rubbing the
// letter, sweeping the wool, tapping a choice, dragging a piece) and one short line of text.
//
// When the hint begins (it is enabled, or the hint it waits for is settled), its line shows until
// the player's first press, on every level; the hand shows with it on the player's first levels
// (stored level below m_FirstLevels). Later, whenever the player has neither pressed nor held the
// pointer for m_IdleSeconds of game time while the hint still has something to show, the hand
// comes back until the next press. A hint without a path (fixed positions) cannot tell whether
// its gesture is still wanted, so it takes the first press as the end of it and never comes back.
//
// One pass of the gesture: the hand presses at m_From (shrinks to m_PressScale of its authored
// size), moves to m_To while pressed, releases there (grows back) and rests; then again. A tap is
// a gesture with m_From = m_To. With a path (hint_path.h), m_From and m_To follow the path's
// screen points every frame, so that the hand is on the thing itself wherever it is; while the
// path has nothing to point at, the hint is hidden.
//
// A hint can wait for another one (m_WaitFor): it stays hidden until that one is settled - its
// path has nothing left to show (the right colour is picked), or, without a path, it is done - and
// begins the frame after, so that the press that settled the other does not also end this one.
//
// The hand is a child node whose RectTransform the hint moves; keep its image, and the line's
// label, out of the pointer ray (raycastTarget off) so that neither takes a press from what it
// points at. Game time drives it. Relies on the frame's input snapshot, the UI rectangle
// transform, the progress store's level and HintPath.
#pragma once

#include "gameflow/hint_path.h"
#include "platform/math/vec2.h"
#include "platform/scene/node_script.h"
#include "platform/scene/scene_node.h"
#include "platform/ui/rect_transform.h"

#include <optional>

namespace gameflow {

class GestureHint : public platform::NodeScript {
    TUFT_SCRIPT(GestureHint)
public:
    // --- authored ----------------------------------------------------------------------------
    // The hand; its node is shown and hidden, its anchored position and size animated.
    platform::Handle<platform::RectTransform> m_Hand;
    // Where the gesture starts and ends, as anchored positions of the hand (kept up to date from
    // m_Path when there is one).
    platform::Vec2 m_From;
    platform::Vec2 m_To;
    float m_PressSeconds = 0.25f;
    float m_MoveSeconds = 1.0f;
    float m_RestSeconds = 0.6f;
    // The hand's size while pressed, as a share of its authored size.
    float m_PressScale = 0.8f;
    // Optional: the hint that must be settled before this one begins.
    platform::Handle<GestureHint> m_WaitFor;
    // Optional: where the gesture goes, found at run time.
    platform::Handle<HintPath> m_Path;
    // Optional: the node of the line of text, shown from the beginning to the first press.
    platform::Handle<platform::SceneNode> m_Caption;
    // The hand shows from the beginning on stored levels below this (the player's first levels).
    int m_FirstLevels = 3;
    // Seconds without a press or a held pointer after which the hand comes back; 0 or less: never.
    float m_IdleSeconds = 5.0f;

    // True from the first pointer press after the hint began; cleared when enabled.
    bool Done() const { return m_Done; }
    // The hand is out.
    bool Showing() const { return m_HandShown; }
    // The line of text is out.
    bool CaptionShowing() const { return m_CaptionShown; }
    // Nothing left for this hint to show: its path has no target now, or it has no path and is
    // done. What a hint waiting for this one waits for.
    bool Settled();
    // One pass of the gesture, in seconds.
    float CycleSeconds() const;

    // Starts over: not done, hand and line hidden, then begins at once unless it must wait.
    void OnEnabled() override;
    void OnFrame() override;
    void VisitFields(platform::FieldVisitor& visitor) override;

private:
    // Asks the path (and the hint waited for) whether there is something to show now; keeps the
    // path's ends for Place.
    bool Refresh();
    void Begin();
    // Shows or hides the hand and the line per the state, and places the hand.
    void Apply();
    void Place(float time);

    bool m_Started = false;
    bool m_Done = false;
    bool m_Ready = false;
    bool m_FirstLevel = false;
    bool m_IntroHand = false;
    bool m_IdleHand = false;
    bool m_HandShown = false;
    bool m_CaptionShown = false;
    float m_Time = 0.0f;
    float m_Idle = 0.0f;
    std::optional<HintPath::Ends> m_Ends;
    bool m_HaveBaseSize = false;
    platform::Vec2 m_BaseSize;
};

} // namespace gameflow
