// `UiEventSystem`: delivers the pointer's presses, releases and clicks to the UI elements under
// it, and answers whether the pointer is over UI. One per engine (UiEventSystem::Current()), made
// when the first canvas is enabled.
//
// Hit testing: the elements under a screen point are the graphics that are active, enabled,
// raycast targets and contain the point, on the enabled canvases. They are ordered as they draw -
// canvases by sorting order, within a canvas depth first (a parent before its children, earlier
// siblings before later ones) - and the top-most is the last drawn.
//
// Delivery: the frame's pointer events are taken one by one, in the order they happened, each
// hit-tested where it happened (a press and a drag in one frame start on the element under the
// press). An event goes to the top-most element under its position that handles it. An element
// handles an event when a script implementing the event's interface (pointer_events.h), active
// and enabled, sits on the element's node or an ancestor of it - the nearest such script receives
// it. An element that handles nothing of the event lets it through to the next element beneath
// it; so a full-screen decoration does not block the buttons under it, while a button's label
// passes its clicks to the button above it in the hierarchy.
//   - press: the down handler found under the press gets OnPointerDown; the drag, up and click
//     handlers found there are remembered;
//   - drag: while the press lasts, the remembered drag handler gets OnDrag once in every frame in
//     which the held pointer's position changed, where it was at the frame's last event (after
//     that frame's press; a frame that ends with the release delivers the release only);
//   - release: the remembered up handler gets OnPointerUp wherever the release happened; the
//     click handler found there gets OnPointerClick only if it is the one remembered at the press
//     (press on A, release on B: no click).
// A press and a release in one frame are both delivered, in the order they happened.
// Handlers run through the engine's game-code boundary.
//
// Ownership: a press that begins over a UI element (any raycast target under it, handler or not)
// is the UI's until its release; PointerPressOnUi() says so for the world's tools, which leave
// such a press alone.
//
// Frame placement: the system runs once a frame as a frame system, right after the frame's input
// snapshot and before any script of the frame, so handlers see a press in the frame it happens;
// Process() can also be called directly. IsPointerOverUi() is computed when asked from the
// pointer's current position, so it is right in any hook. Relies on canvas.h, graphic.h,
// pointer_events.h and the engine.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/vec2.h"
#include "platform/scene/engine.h"
#include "platform/ui/pointer_events.h"

#include <vector>

namespace platform {

class Canvas;
class Graphic;
class InputState;

class UiEventSystem final : public FrameSystem {
public:
    // The current engine's system, made (and added to the engine's frame) on first use.
    static UiEventSystem& Current();

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    // Delivers the pointer events of this input snapshot (see above).
    void Process(const InputState& input);

    // Whether the current press - held now, or released this frame - began over a UI element.
    // False once the frame after its release has been processed, and while nothing was pressed.
    bool PointerPressOnUi() const { return m_pressOnUi; }

    // Over any active raycast-target graphic of an enabled canvas.
    bool IsPointerOverUi() const;
    bool IsOverUi(Vec2 screenPoint) const;
    // The graphics under the point, top-most first.
    std::vector<Graphic*> RaycastAll(Vec2 screenPoint) const;

    void AfterInput() override;
    void OnSceneUnloaded() override;

private:
    // Canvases in draw order, roots only (a canvas inside another's tree is part of it).
    void DrawOrderCanvases(std::vector<Canvas*>& out) const;
    void CollectHits(Vec2 screenPoint, std::vector<Graphic*>& topFirst) const;
    template <class Interface>
    NodeScript* FindHandler(const std::vector<Graphic*>& hits, Handle<SceneNode>& hitNode) const;
    void Press(Vec2 position);
    void Release(Vec2 position);
    void Drag(Vec2 position);

    std::vector<Handle<Canvas>> m_canvases; // in the order they were enabled
    mutable std::vector<Canvas*> m_canvasScratch;
    std::vector<Graphic*> m_hits;

    bool m_pressed = false;
    bool m_pressOnUi = false;
    Vec2 m_pressPosition;
    Handle<SceneNode> m_pressNode;
    Vec2 m_dragPosition;
    Handle<NodeScript> m_dragTarget;
    Handle<NodeScript> m_upTarget;
    Handle<NodeScript> m_clickTarget;
};

} // namespace platform
