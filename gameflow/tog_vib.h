// TogVib: the haptics on/off button of the playing screen. It stores the player's preference under
// "_HapticsOn" (1 on, 0 off; absent reads as on, so a fresh install has haptics), switches the
// haptics library to match and shows the matching icon.
//
// The library's switch is set from the preference each time the button is enabled and after each
// press; before any TogVib was enabled the library runs with its own default. Relies on the
// engine's PrefsStore, the UI button and image, and the haptics recorder.
#pragma once

#include "platform/media/sprite.h"
#include "platform/scene/node_script.h"
#include "platform/serialization/field_visitor.h"
#include "platform/ui/image.h"
#include "platform/ui/push_button.h"

#include <string_view>

namespace gameflow {

class TogVib : public platform::NodeScript {
    TUFT_SCRIPT(TogVib)
public:
    static constexpr std::string_view kHapticsOnKey = "_HapticsOn";

    platform::Handle<platform::Image> m_ButtonSprite;
    platform::Handle<platform::PushButton> m_Button;
    platform::Handle<platform::Sprite> m_OnSprite;
    platform::Handle<platform::Sprite> m_OffSprite;

    // True exactly when the stored int (default 1) is 1; writing stores 1 or 0.
    bool HapticsOn() const;
    void SetHapticsOn(bool on);

    // Flips the preference, then UpdateButton().
    void OnButtonPress();
    // Switches the library per the preference and shows the on or off icon.
    void UpdateButton();

    // Applies the preference and listens to the button.
    void OnEnabled() override;
    // Removes every click listener of the button, not only this script's.
    void OnDisabled() override;

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace gameflow
