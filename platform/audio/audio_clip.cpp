/*
 * A clip is checked in full as it is built, so the frame count and length can later be divided out
 * without further tests.
 */
#include "platform/audio/audio_clip.h"

#include <stdexcept>

namespace platform {

AudioClip::AudioClip(std::string name, int channels, int sampleRate,
                     std::vector<std::int16_t> samples)
    : m_channels(channels), m_sampleRate(sampleRate), m_samples(std::move(samples)) {
    // Comes before the modulo below, which would divide by zero for 0 channels.
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument(std::to_string(channels) +
                                    " channels: a clip is mono or stereo");
    }
    if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate) {
        throw std::invalid_argument("a sample rate of " + std::to_string(sampleRate) +
                                    " Hz, outside " + std::to_string(kMinSampleRate) + " to " +
                                    std::to_string(kMaxSampleRate) + " Hz");
    }
    // Reads the member because the parameter has been moved from. Five stereo samples are refused
    // (5 % 2 is 1); no samples at all pass and give a clip of length 0.
    if (m_samples.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("the samples are not a whole number of frames");
    }
    SetName(std::move(name));
}

} // namespace platform
