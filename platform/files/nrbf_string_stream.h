// The MS-NRBF record stream of one string: how a data file holds its JSON text.
//
//     offset  size   value
//     0       1      0        serialization header record
//     1       4      1        root object id (little-endian int32)
//     5       4      -1       header id
//     9       4      1        major version
//     13      4      0        minor version
//     17      1      6        string object record
//     18      4      1        object id
//     22      1..5   n        byte length of the text: 7 bits a byte, lowest first, the high bit
//                             set on every byte but the last
//     ...     n      text     UTF-8
//     end-1   1      11       message end record
//
// So a 7-byte text makes a 31-byte stream whose byte 22 is 7 and whose last byte is 11.
//
// Reading accepts exactly that shape and nothing else: a header with exactly those ids and
// versions, one string object with id 1, the end record, and no byte after it. It refuses, with a
// FileError naming the byte where reading stopped: a stream cut short anywhere, any other record
// type, a length prefix longer than 5 bytes, above 2^31 - 1 or padded with empty high groups, a
// length running past the end of the data, trailing bytes, and a text that is not valid UTF-8
// (the text is JSON, and reading garbage as JSON only fails later and less clearly). Writing
// refuses a text that is not valid UTF-8 or longer than 2^31 - 1 bytes, so everything written
// reads back. Relies on file_error.h.
#pragma once

#include "platform/files/file_error.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The stream's bytes (in a std::string, as files are read and written here).
std::string WriteNrbfStringStream(std::string_view text);

// The text the stream holds. Throws FileError.
std::string ReadNrbfStringStream(std::string_view bytes);

// The index of the first byte of `text` that is not part of a valid UTF-8 sequence (overlong
// forms, surrogates and code points above U+10FFFF are invalid), or none when all of it is valid.
std::optional<std::size_t> FindInvalidUtf8(std::string_view text);

} // namespace platform
