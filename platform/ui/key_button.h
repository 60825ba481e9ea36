// `KeyButton`: an on-screen key - a UI control that holds a key of the input layer while a finger
// or the pointer presses it, so that scripts reading that key (or the named button made of it,
// such as "Jump" for Space) answer to touch as to the keyboard. A press on the button's node (it
// needs a graphic to be pressed at all) puts the key down in that frame; the release, or the
// button being disabled, lets it up. The key changes in the UI event system's pass, right after
// the frame's input, like the on-screen stick's axes. Relies on the UI event system and the
// input layer.
#pragma once

#include "platform/input/keys.h"
#include "platform/scene/node_script.h"
#include "platform/ui/pointer_events.h"

#include <optional>
#include <string>

namespace platform {

class KeyButton final : public NodeScript, public PointerDownHandler, public PointerUpHandler {
    TUFT_SCRIPT(KeyButton)
public:
    // The key named by "key"; none for a name no key has (the button then does nothing).
    std::optional<Key> GetKey() const { return KeyFromName(m_keyName); }
    void SetKey(Key key) { m_keyName = std::string(KeyName(key)); }
    bool IsHeld() const { return m_held; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDisabled() override;

    // "key": the key's name ("Space").
    void VisitFields(FieldVisitor& visitor) override;

private:
    void Release();

    std::string m_keyName = "Space";
    // The key put down by the press being held.
    Key m_heldKey = Key::Space;
    bool m_held = false;
};

} // namespace platform
