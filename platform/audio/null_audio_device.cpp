/*
 * A voice's id is its index in a list that grows as needed, so a start never fails here. Stopped
 * slots stay in place, which keeps the other ids valid, and are reused.
 */
#include "platform/audio/null_audio_device.h"

namespace platform {

int NullAudioDevice::Start(const AudioClip& /*clip*/, const VoiceParams& params, float /*offset*/) {
    std::size_t slot = 0;
    // The lowest free slot wins: with 0, 1 and 2 live, stopping 1 makes the next start return 1.
    while (slot < m_voices.size() && m_voices[slot].live) {
        ++slot;
    }
    if (slot == m_voices.size()) {
        m_voices.emplace_back();
    }
    m_voices[slot] = {true, params};
    ++m_live;
    return static_cast<int>(slot);
}

void NullAudioDevice::Update(int voice, const VoiceParams& params) {
    if (voice >= 0 && static_cast<std::size_t>(voice) < m_voices.size()) {
        m_voices[static_cast<std::size_t>(voice)].params = params;
    }
}

void NullAudioDevice::Stop(int voice) {
    // The live test keeps a second stop of the same id from lowering the count twice.
    if (voice >= 0 && static_cast<std::size_t>(voice) < m_voices.size() &&
        m_voices[static_cast<std::size_t>(voice)].live) {
        m_voices[static_cast<std::size_t>(voice)].live = false;
        --m_live;
    }
}

} // namespace platform
