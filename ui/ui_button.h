// UIButton: the pointer button the item rows' items, the validate buttons and the full-screen tap
// area are made of. It passes the UI event system's press, release and click on its graphic on to
// its own three events, with itself as the argument, while it is interactable.
// Relies on the platform UI's pointer handler interfaces (delivered by ui_event_system.h) and
// events/event.h.
#pragma once

#include "platform/events/event.h"
#include "platform/scene/node_script.h"
#include "platform/ui/pointer_events.h"

namespace ui {

class UIButton : public platform::NodeScript,
                 public platform::PointerDownHandler,
                 public platform::PointerUpHandler,
                 public platform::PointerClickHandler {
    TUFT_SCRIPT(UIButton)
public:
    using ButtonEvent = platform::Event<void(UIButton&)>;

    // Raised on a click while interactable.
    ButtonEvent OnMouseClick;
    // Raised on a press while interactable.
    ButtonEvent OnMouseDown;
    // Raised on a release while interactable.
    ButtonEvent OnMouseUp;
    bool interactable = true;

    void OnPointerDown(const platform::PointerEventData& data) override;
    void OnPointerUp(const platform::PointerEventData& data) override;
    void OnPointerClick(const platform::PointerEventData& data) override;

    // "interactable". The events are listened to by scripts at run time and never stored.
    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace ui
