// TogSound: the sound on/off button beside the haptics toggle on the playing screen. It stores
// the player's choice under "_SoundOn" (1 on, 0 off; absent reads as on), switches the engine's
// sound to match and shows the matching icon, the way TogVib does for haptics: the switch is set
// from the stored choice each time the button is enabled and after each press, so the choice
// holds from one run to the next.
//
// Sound off mutes the mixer; sounds play on silently, so nothing the game times by them changes.
// Where the host found no sound output at all, the button shows the no-output icon (a dimmed,
// struck-through speaker) whatever the choice: a press still flips and stores the choice, for the
// next run on a machine that can play it.
// Relies on the engine's PrefsStore, the UI button and image, and the audio mixer.
#pragma once

#include "platform/media/sprite.h"
#include "platform/scene/node_script.h"
#include "platform/serialization/field_visitor.h"
#include "platform/ui/image.h"
#include "platform/ui/push_button.h"

#include <string_view>

namespace gameflow {

class TogSound : public platform::NodeScript {
    TUFT_SCRIPT(TogSound)
public:
    static constexpr std::string_view kSoundOnKey = "_SoundOn";

    platform::Handle<platform::Image> m_ButtonSprite;
    platform::Handle<platform::PushButton> m_Button;
    platform::Handle<platform::Sprite> m_OnSprite;
    platform::Handle<platform::Sprite> m_OffSprite;
    // Optional: shown when there is no sound output.
    platform::Handle<platform::Sprite> m_NoOutputSprite;

    // True exactly when the stored int (default 1) is 1; writing stores 1 or 0.
    bool SoundOn() const;
    void SetSoundOn(bool on);

    // Flips the choice, then UpdateButton().
    void OnButtonPress();
    // Switches the sound per the choice and shows the on, off or no-output icon.
    void UpdateButton();

    // Applies the choice and listens to the button.
    void OnEnabled() override;
    // Removes its own click listener only: a sound cue may listen to the same button.
    void OnDisabled() override;

    void VisitFields(platform::FieldVisitor& visitor) override;
};

} // namespace gameflow
