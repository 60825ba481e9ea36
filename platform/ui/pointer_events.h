// What the UI event system tells the scripts of UI elements: the pointer's data and the four
// interfaces a script implements to hear about presses, drags, releases and clicks on its element.
//
// A script receives an event when it implements the interface, is active and enabled, and sits
// on the element's node or on the nearest ancestor of it that has such a script (see
// ui_event_system.h for which element is hit). Relies on the math types and Handle.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/vec2.h"

namespace platform {

class SceneNode;

struct PointerEventData {
    // Where the pointer is, and where it was pressed, in screen pixels (bottom-left origin).
    Vec2 position;
    Vec2 pressPosition;
    // The node of the graphic under the pointer that the event was delivered for.
    Handle<SceneNode> hitNode;
    // The node of the graphic that was pressed (for up and click).
    Handle<SceneNode> pressNode;
};

class PointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEventData& data) = 0;

protected:
    PointerDownHandler() = default;
    PointerDownHandler(const PointerDownHandler&) = default;
    PointerDownHandler& operator=(const PointerDownHandler&) = default;
    ~PointerDownHandler() = default;
};

class PointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEventData& data) = 0;

protected:
    PointerUpHandler() = default;
    PointerUpHandler(const PointerUpHandler&) = default;
    PointerUpHandler& operator=(const PointerUpHandler&) = default;
    ~PointerUpHandler() = default;
};

// Hears the pointer move while it is held after a press on the element: once in every frame in
// which the held pointer's position changed, wherever it now is (over the element or not).
class PointerDragHandler {
public:
    virtual void OnDrag(const PointerEventData& data) = 0;

protected:
    PointerDragHandler() = default;
    PointerDragHandler(const PointerDragHandler&) = default;
    PointerDragHandler& operator=(const PointerDragHandler&) = default;
    ~PointerDragHandler() = default;
};

class PointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEventData& data) = 0;

protected:
    PointerClickHandler() = default;
    PointerClickHandler(const PointerClickHandler&) = default;
    PointerClickHandler& operator=(const PointerClickHandler&) = default;
    ~PointerClickHandler() = default;
};

} // namespace platform
