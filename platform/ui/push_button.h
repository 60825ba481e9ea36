// `PushButton`: a UI element that runs its click listeners when it is clicked (pressed and released
// over the same element, see ui_event_system.h) while interactable.
//
// Listeners are delegates added and removed by identity, as on any event (events/event.h):
//     button.AddListener<&Menu::OnPlay>(this);
//     button.RemoveListener<&Menu::OnPlay>(this);
//     button.RemoveAllListeners();   // every listener, whoever added it
// They run through the engine's game-code boundary: one that throws is logged and the next one
// runs. The clickable area is the graphic on the button's node or below it. Relies on
// pointer_events.h and events/event.h.
#pragma once

#include "platform/events/event.h"
#include "platform/scene/node_script.h"
#include "platform/ui/pointer_events.h"

namespace platform {

class PushButton final : public NodeScript, public PointerClickHandler {
    TUFT_SCRIPT(PushButton)
public:
    using ClickEvent = Event<void()>;

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }

    ClickEvent& OnClick() { return m_onClick; }

    template <auto Method>
    void AddListener(typename ClickEvent::template ObjectPointer<Method> object) {
        m_onClick.template Add<Method>(object);
    }
    template <auto Function>
    void AddListener() {
        m_onClick.template Add<Function>();
    }
    template <auto Method>
    bool RemoveListener(typename ClickEvent::template ObjectPointer<Method> object) {
        return m_onClick.template Remove<Method>(object);
    }
    void RemoveAllListeners() { m_onClick.Clear(); }
    std::size_t ListenerCount() const { return m_onClick.Count(); }

    // What a click does: the listeners run if the button is interactable, active and enabled.
    void Click();

    void OnPointerClick(const PointerEventData& data) override;
    // "interactable". Listeners are added by scripts at run time and never stored.
    void VisitFields(FieldVisitor& visitor) override;

private:
    ClickEvent m_onClick;
    bool m_interactable = true;
};

} // namespace platform
