// `AudioClip`: a sound as the engine plays it - 16-bit PCM samples, mono or stereo, at one sample
// rate, interleaved by frame. Clips are shared assets (content loads them from .wav files, see
// wav_file.h); a clip's samples never change once made, so every device may keep its own copy.
// Relies on Asset.
#pragma once

#include "platform/assets/asset.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class AudioClip final : public Asset {
public:
    static constexpr int kMinSampleRate = 8000;
    static constexpr int kMaxSampleRate = 192000;

    // Throws std::invalid_argument for channels other than 1 or 2, a rate outside
    // [kMinSampleRate, kMaxSampleRate], or samples that are not a whole number of frames.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

    std::string_view KindName() const override { return "AudioClip"; }

    int Channels() const { return m_channels; }
    int SampleRate() const { return m_sampleRate; }
    std::size_t FrameCount() const {
        return m_samples.size() / static_cast<std::size_t>(m_channels);
    }
    // Seconds the clip lasts at pitch 1.
    float Length() const {
        return static_cast<float>(static_cast<double>(FrameCount()) / m_sampleRate);
    }
    // Interleaved by frame: left, right, left, ... for stereo.
    std::span<const std::int16_t> Samples() const { return m_samples; }

private:
    int m_channels;
    int m_sampleRate;
    std::vector<std::int16_t> m_samples;
};

} // namespace platform
