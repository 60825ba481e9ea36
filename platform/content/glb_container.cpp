/*
 * Walks the container once from front to back, moving one position from chunk to chunk, and throws
 * at the first broken rule. The header is settled before the loop, and each read follows a
 * comparison with the bytes left, because ReadU32 checks no range itself. Chunk contents are not
 * looked at.
 */
#include "platform/content/glb_container.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

constexpr std::uint32_t kMagic = 0x46546C67;     // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A; // "JSON"
constexpr std::uint32_t kBinChunk = 0x004E4942;  // "BIN\0"
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kChunkHeaderSize = 8;

// Little-endian: the bytes 67 6C 54 46 ("glTF") give 0x46546C67, which is kMagic.
std::uint32_t ReadU32(std::span<const unsigned char> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

[[noreturn]] void Refuse(const std::string& reason) {
    throw std::runtime_error("not a valid glTF binary: " + reason);
}

} // namespace

void CheckGlbContainer(std::span<const unsigned char> bytes) {
    if (bytes.size() < kHeaderSize) {
        Refuse("shorter than its 12-byte header");
    }
    if (ReadU32(bytes, 0) != kMagic) {
        Refuse("no glTF magic");
    }
    if (const std::uint32_t version = ReadU32(bytes, 4); version != 2) {
        Refuse("version " + std::to_string(version) + ", not 2");
    }
    if (const std::uint32_t length = ReadU32(bytes, 8); length != bytes.size()) {
        Refuse("the header gives a length of " + std::to_string(length) + " bytes, the file has " +
               std::to_string(bytes.size()));
    }
    std::size_t at = kHeaderSize;
    for (int chunk = 0; at < bytes.size(); ++chunk) {
        const std::size_t left = bytes.size() - at;
        if (left < kChunkHeaderSize) {
            Refuse(std::to_string(left) + " bytes after the last chunk, too few for a chunk");
        }
        const std::uint32_t length = ReadU32(bytes, at);
        const std::uint32_t type = ReadU32(bytes, at + 4);
        // `left` is at least 8 here, so the subtraction cannot wrap. In a 40-byte file the first
        // chunk starts at 12 with 28 left and may claim up to 20.
        if (length > left - kChunkHeaderSize) {
            Refuse("chunk " + std::to_string(chunk) + " claims " + std::to_string(length) +
                   " bytes, only " + std::to_string(left - kChunkHeaderSize) + " follow");
        }
        if (chunk == 0 && (type != kJsonChunk || length == 0)) {
            Refuse(type != kJsonChunk ? "the first chunk is not JSON" : "the JSON chunk is empty");
        }
        // Chunks from the third on may have any type; only their lengths are checked.
        if (chunk == 1 && type != kBinChunk) {
            Refuse("the second chunk is not BIN");
        }
        at += kChunkHeaderSize + length;
    }
    // A file of just the header never enters the loop.
    if (at == kHeaderSize) {
        Refuse("no JSON chunk");
    }
}

} // namespace platform
