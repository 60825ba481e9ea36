// WAV files as the content holds its sounds: RIFF/WAVE with 16-bit integer PCM, mono or stereo
// (format 1, or the extensible format whose sub-format is PCM). Anything else - another sample
// format or size, a compressed format, a file cut short, chunks that run past the end - is
// refused with the reason; the content library adds the file's name. Chunks other than "fmt "
// and "data" (lists, cue points) are skipped. Writing gives the plain 44-byte-header form, the
// same bytes for the same samples, which is what the sound baker commits.
// Relies on AudioClip.
#pragma once

#include "platform/audio/audio_clip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Throws std::runtime_error with the reason ("not a RIFF/WAVE file", "24-bit samples, not
// 16-bit PCM", ...).
std::unique_ptr<AudioClip> ReadWav(std::span<const unsigned char> bytes, std::string name);

std::vector<unsigned char> WriteWav(int channels, int sampleRate,
                                    std::span<const std::int16_t> samples);

} // namespace platform
