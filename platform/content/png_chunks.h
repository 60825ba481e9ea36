// Checks the chunk table of a PNG file before its bytes reach the image decoder, which trusts the
// lengths it reads (a forged length makes it allocate that much, an empty first IDAT makes it copy
// from nowhere): after the signature, every chunk's 12 bytes of length, type and CRC and its data
// lie inside the file and its length is at most 2^31 - 1; the first chunk is a 13-byte IHDR whose
// width and height are each 1 to kMaxPngSide and whose texels number at most kMaxPngTexels; at
// least one IDAT comes before IEND and none is empty; every chunk up to IEND passes its CRC check.
// Bytes after IEND are ignored, as decoders do.
// Relies on nothing but the standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// The largest image side the game reads; its textures are a few hundred texels wide.
inline constexpr std::uint32_t kMaxPngSide = 8192;
// The most texels an image may have (64 MiB once decoded to 8-bit RGBA).
inline constexpr std::uint64_t kMaxPngTexels = 4096ull * 4096ull;

// Throws std::runtime_error with one line saying what is wrong (for bytes without the PNG
// signature: "not a PNG image").
void CheckPngChunks(std::span<const unsigned char> bytes);

} // namespace platform
