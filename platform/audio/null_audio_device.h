// The null device: no output. It hands out voice ids and remembers what each voice was last told,
// so that headless runs and tests see the same starts and stops as a real device would; the
// mixer advances every voice's position by the engine's clock all the same.
// Relies on audio_device.h.
#pragma once

#include "platform/audio/audio_device.h"

#include <cstddef>
#include <vector>

namespace platform {

class NullAudioDevice final : public AudioDevice {
public:
    std::string_view Name() const override { return "null"; }
    int Start(const AudioClip& clip, const VoiceParams& params, float offset) override;
    void Update(int voice, const VoiceParams& params) override;
    void Stop(int voice) override;
    void SetListener(const ListenerParams& listener) override { m_listener = listener; }

    std::size_t LiveVoices() const { return m_live; }
    const ListenerParams& Listener() const { return m_listener; }

private:
    struct Voice {
        bool live = false;
        VoiceParams params;
    };
    std::vector<Voice> m_voices;
    std::size_t m_live = 0;
    ListenerParams m_listener;
};

} // namespace platform
