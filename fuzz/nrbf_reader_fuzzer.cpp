// Fuzzes the one-string MS-NRBF reader: any bytes either are refused with a FileError or read to
// a text that writes back to exactly those bytes (the reader accepts one shape only). The same
// bytes taken as a text must, when valid UTF-8, survive a write and a read unchanged.
#include "platform/files/nrbf_string_stream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const std::string text = platform::ReadNrbfStringStream(bytes);
        if (platform::WriteNrbfStringStream(text) != bytes) {
            std::abort();
        }
    } catch (const platform::FileError&) {
    }
    if (!platform::FindInvalidUtf8(bytes)) {
        if (platform::ReadNrbfStringStream(platform::WriteNrbfStringStream(bytes)) != bytes) {
            std::abort();
        }
    }
    return 0;
}
