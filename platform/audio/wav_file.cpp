/*
 * Turns WAV bytes into an AudioClip and samples back into WAV bytes, handling each number byte by
 * byte so that the host's endianness does not matter. ReadWav walks the chunk list first, keeping
 * pointers to the format and data bodies, then has ReadFormat validate the format, and only then
 * decodes samples, because the whole-frames check divides by the block size. WriteWav appends its
 * fields strictly in file order through the Put helpers, with the sizes computed up front.
 */
#include "platform/audio/wav_file.h"

#include <cstring>
#include <stdexcept>

namespace platform {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// The low byte comes first: 44 AC 00 00 gives 0xAC44, which is 44100. Each byte is widened before
// its shift, since a plain int shifted by 24 could reach the sign bit. The caller must have
// checked that four bytes are there.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

bool Tag(const unsigned char* p, const char (&tag)[5]) {
    return std::memcmp(p, tag, 4) == 0;
}

std::string FormatName(std::uint16_t format) {
    switch (format) {
    case 2:
        return "ADPCM";
    case 3:
        return "32-bit float";
    case 6:
        return "A-law";
    case 7:
        return "mu-law";
    case 0x55:
        return "MP3";
    default:
        return "format " + std::to_string(format);
    }
}

struct Format {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
};

// The checks run in order of what they rely on: the size before the fields it covers, then the
// encoding, then the layout. A Format that is returned has passed them all, so ReadWav uses its
// values without testing them again.
Format ReadFormat(const unsigned char* chunk, std::uint32_t size) {
    if (size < 16) {
        throw std::runtime_error("the fmt chunk is " + std::to_string(size) + " bytes, too short");
    }
    std::uint16_t format = U16(chunk);
    const std::uint16_t bits = U16(chunk + 14);
    if (format == kFormatExtensible) {
        // cbSize, valid bits, channel mask, then the sub-format GUID whose first two bytes are
        // the format code.
        if (size < 40) {
            throw std::runtime_error("the extensible fmt chunk is " + std::to_string(size) +
                                     " bytes, too short");
        }
        // The outer code only says that the format is extended, so the sub-format replaces it and
        // goes through the same PCM test below.
        format = U16(chunk + 24);
    }
    if (format != kFormatPcm) {
        throw std::runtime_error(FormatName(format) + " samples, not 16-bit PCM");
    }
    if (bits != 16) {
        throw std::runtime_error(std::to_string(bits) + "-bit samples, not 16-bit PCM");
    }
    Format out;
    out.channels = U16(chunk + 2);
    out.sampleRate = U32(chunk + 4);
    out.blockAlign = U16(chunk + 12);
    if (out.channels != 1 && out.channels != 2) {
        throw std::runtime_error(std::to_string(out.channels) +
                                 " channels: a sound is mono or stereo");
    }
    // Mono must give 2 and stereo 4, which also keeps the block nonzero for the remainder ReadWav
    // takes by it.
    if (out.blockAlign != out.channels * 2) {
        throw std::runtime_error("a block of " + std::to_string(out.blockAlign) + " bytes for " +
                                 std::to_string(out.channels) + " 16-bit channel(s)");
    }
    if (out.sampleRate < static_cast<std::uint32_t>(AudioClip::kMinSampleRate) ||
        out.sampleRate > static_cast<std::uint32_t>(AudioClip::kMaxSampleRate)) {
        throw std::runtime_error("a sample rate of " + std::to_string(out.sampleRate) +
                                 " Hz, outside " + std::to_string(AudioClip::kMinSampleRate) +
                                 " to " + std::to_string(AudioClip::kMaxSampleRate) + " Hz");
    }
    return out;
}

void PutU32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
}

void PutU16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void PutTag(std::vector<unsigned char>& out, const char (&tag)[5]) {
    // Byte by byte: GCC 12 at -O2 takes a range insert into a reserved vector for an overflow.
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<unsigned char>(tag[i]));
    }
}

} // namespace

std::unique_ptr<AudioClip> ReadWav(std::span<const unsigned char> bytes, std::string name) {
    if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE")) {
        throw std::runtime_error("not a RIFF/WAVE file");
    }
    const unsigned char* format = nullptr;
    std::uint32_t formatSize = 0;
    const unsigned char* data = nullptr;
    std::uint32_t dataSize = 0;
    std::size_t at = 12;
    // A tail of fewer than 8 bytes cannot hold a chunk header and is ignored. A 5-byte chunk
    // advances by 8 + 5 + 1 = 14.
    while (at + 8 <= bytes.size()) {
        const unsigned char* header = bytes.data() + at;
        const std::uint32_t size = U32(header + 4);
        // The loop condition keeps at + 8 within the file, so this subtraction cannot wrap,
        // however large the size the header claims.
        if (size > bytes.size() - at - 8) {
            throw std::runtime_error("the chunk \"" + std::string(header, header + 4) +
                                     "\" runs past the end of the file");
        }
        // The first chunk of each kind wins and later ones are skipped. Only pointers are kept, so
        // the data may come before the format.
        if (Tag(header, "fmt ") && format == nullptr) {
            format = header + 8;
            formatSize = size;
        } else if (Tag(header, "data") && data == nullptr) {
            data = header + 8;
            dataSize = size;
        }
        // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
        at += 8 + static_cast<std::size_t>(size) + (size & 1u);
    }
    if (format == nullptr) {
        throw std::runtime_error("no fmt chunk");
    }
    const Format f = ReadFormat(format, formatSize);
    if (data == nullptr) {
        throw std::runtime_error("no data chunk");
    }
    // A stereo frame is 4 bytes, so 6 bytes of data are refused; zero bytes pass and give an empty
    // sample vector.
    if (dataSize % f.blockAlign != 0) {
        throw std::runtime_error("the data chunk (" + std::to_string(dataSize) +
                                 " bytes) is not a whole number of frames");
    }
    std::vector<std::int16_t> samples(dataSize / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(U16(data + 2 * i));
    }
    return std::make_unique<AudioClip>(std::move(name), f.channels, static_cast<int>(f.sampleRate),
                                       std::move(samples));
}

std::vector<unsigned char> WriteWav(int channels, int sampleRate,
                                    std::span<const std::int16_t> samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto block = static_cast<std::uint16_t>(channels * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size counts what follows it: 4 for WAVE, 24 for the fmt chunk, 8 for the data header,
    // then the samples. Three mono samples make 6 data bytes, 42 here and a 50-byte file.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, static_cast<std::uint16_t>(channels));
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    PutU32(out, static_cast<std::uint32_t>(sampleRate) * block);
    PutU16(out, block);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    // Two bytes a sample keep the data size even, so no pad byte has to follow.
    for (const std::int16_t s : samples) {
        PutU16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

} // namespace platform
