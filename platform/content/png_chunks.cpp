/*
 * Accepts or refuses a PNG's bytes in two passes over its chunks. The first pass steps from chunk
 * to chunk by the stated lengths, proving each chunk fits in the file before its length is used to
 * advance. The second pass, started once IEND is reached, recomputes the CRCs and needs no bounds
 * checks of its own because the first has made them. A refusal is an exception; returning normally
 * means the bytes passed.
 */
#include "platform/content/png_chunks.h"

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;
constexpr std::size_t kChunkOverhead = 12; // length, type, CRC

// Big-endian, so 00 00 00 0D gives 13. The casts come before the shifts because a byte of 0x80 or
// more shifted by 24 would overflow int. The caller must know that four bytes exist at `at`.
std::uint32_t ReadU32(std::span<const unsigned char> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 |
           static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 3]);
}

[[noreturn]] void Refuse(const std::string& reason) {
    throw std::runtime_error("not a readable PNG image: " + reason);
}

// The chunk type as text when it is four letters, else in hex.
std::string TypeName(std::span<const unsigned char> type) {
    std::string name;
    for (const unsigned char c : type) {
        if ((c < 'A' || c > 'Z') && (c < 'a' || c > 'z')) {
            return "of an unreadable type";
        }
        name += static_cast<char>(c);
    }
    return name;
}

// The CRC-32 every chunk ends with, over its type and data (the polynomial of the format).
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}();

// Starting from all ones makes leading zero bytes change the result; the final inversion is part
// of the same CRC-32 definition.
std::uint32_t Crc(std::span<const unsigned char> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const unsigned char b : bytes) {
        c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

// Once the table is known to lie inside the file: every chunk up to `last` against its CRC, so a
// damaged file is refused rather than decoded into wrong texels.
void CheckCrcs(std::span<const unsigned char> bytes, int last) {
    std::size_t at = kSignature.size();
    for (int chunk = 0; chunk <= last; ++chunk) {
        const std::uint32_t length = ReadU32(bytes, at);
        // The CRC covers type and data but not the length field: for a 13-byte IHDR it is taken
        // over 17 bytes from at + 4 and compared with the value stored at at + 21.
        if (Crc(bytes.subspan(at + 4, 4 + length)) != ReadU32(bytes, at + 8 + length)) {
            Refuse("chunk " + std::to_string(chunk) + " (" + TypeName(bytes.subspan(at + 4, 4)) +
                   ") fails its CRC check");
        }
        at += kChunkOverhead + length;
    }
}

} // namespace

void CheckPngChunks(std::span<const unsigned char> bytes) {
    if (bytes.size() < kSignature.size() ||
        std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0) {
        throw std::runtime_error("not a PNG image");
    }
    std::size_t at = kSignature.size();
    bool sawData = false;
    for (int chunk = 0;; ++chunk) {
        const std::size_t left = bytes.size() - at;
        if (left == 0) {
            Refuse(chunk == 0 ? "only the signature, no header chunk"
                              : "the file ends before its IEND chunk");
        }
        if (left < kChunkOverhead) {
            Refuse("chunk " + std::to_string(chunk) + " is cut short after " +
                   std::to_string(left) + " bytes");
        }
        const std::uint32_t length = ReadU32(bytes, at);
        const std::span<const unsigned char> type = bytes.subspan(at + 4, 4);
        // The fallback text for a type that is not all letters matches none of the names below, so
        // past the first chunk it is stepped over like any unknown type.
        const std::string name = TypeName(type);
        // Compared against what is left instead of added to the offset, so a huge length cannot
        // wrap around. With 20 bytes left, at most 8 can be data.
        if (length > kMaxChunkLength || length > left - kChunkOverhead) {
            Refuse("chunk " + std::to_string(chunk) + " (" + name + ") claims " +
                   std::to_string(length) + " bytes, only " +
                   std::to_string(left - kChunkOverhead) + " follow");
        }
        if (chunk == 0) {
            if (name != "IHDR" || length != 13) {
                Refuse("the first chunk is not a 13-byte IHDR");
            }
            const std::uint32_t width = ReadU32(bytes, at + 8);
            const std::uint32_t height = ReadU32(bytes, at + 12);
            // The product is taken in 64 bits. Both sides may be within bounds and still fail
            // here: 8192x2048 is exactly the limit, 8192x8192 is four times over.
            if (width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide ||
                static_cast<std::uint64_t>(width) * height > kMaxPngTexels) {
                Refuse(std::to_string(width) + "x" + std::to_string(height) +
                       " texels, outside 1 to " + std::to_string(kMaxPngSide) + " a side and " +
                       std::to_string(kMaxPngTexels) + " in all");
            }
        } else if (name == "IDAT") {
            if (length == 0) {
                Refuse("an empty IDAT chunk");
            }
            sawData = true;
        } else if (name == "IEND") {
            if (!sawData) {
                Refuse("no IDAT chunk, so no pixels");
            }
            CheckCrcs(bytes, chunk);
            return;
        }
        at += kChunkOverhead + length;
    }
}

} // namespace platform
