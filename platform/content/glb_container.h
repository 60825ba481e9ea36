// Checks the container of a binary glTF (.glb) before its bytes reach the glTF parser, which
// trusts the chunk lengths it reads: a 12-byte header (magic "glTF", version 2, a total length
// equal to the file's size), then chunks of an 8-byte header (length, type) and their data, each
// wholly inside the file, the first of type JSON and not empty, the second (when there is one) of
// type BIN, and nothing left over that is shorter than a chunk header.
// Relies on nothing but the standard library.
#pragma once

#include <cstddef>
#include <span>

namespace platform {

// Throws std::runtime_error with one line saying what is wrong with the container.
void CheckGlbContainer(std::span<const unsigned char> bytes);

} // namespace platform
