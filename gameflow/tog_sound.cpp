// The choice is read from the store on every use rather than cached, so a prefs edit can never
// disagree with what is heard once the button is next pressed or enabled.
#include "gameflow/tog_sound.h"

#include "platform/audio/audio_mixer.h"
#include "platform/scene/engine.h"

namespace gameflow {

bool TogSound::SoundOn() const {
    return GetEngine().Prefs().GetInt(kSoundOnKey, 1) == 1;
}

void TogSound::SetSoundOn(bool on) {
    GetEngine().Prefs().SetInt(kSoundOnKey, on ? 1 : 0);
}

void TogSound::OnButtonPress() {
    SetSoundOn(!SoundOn());
    UpdateButton();
}

void TogSound::UpdateButton() {
    const bool on = SoundOn();
    platform::AudioMixer& mixer = platform::AudioMixer::Current();
    mixer.SetSoundOn(on);
    if (mixer.NoOutputDevice() && m_NoOutputSprite) {
        m_ButtonSprite->SetSprite(m_NoOutputSprite);
        return;
    }
    m_ButtonSprite->SetSprite(on ? m_OnSprite : m_OffSprite);
}

void TogSound::OnEnabled() {
    UpdateButton();
    m_Button->AddListener<&TogSound::OnButtonPress>(this);
}

void TogSound::OnDisabled() {
    if (platform::PushButton* button = m_Button.Get()) {
        button->RemoveListener<&TogSound::OnButtonPress>(this);
    }
}

void TogSound::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "m_ButtonSprite", m_ButtonSprite);
    platform::Field(visitor, "m_Button", m_Button);
    platform::Field(visitor, "m_OnSprite", m_OnSprite);
    platform::Field(visitor, "m_OffSprite", m_OffSprite);
    platform::Field(visitor, "m_NoOutputSprite", m_NoOutputSprite);
}

} // namespace gameflow
