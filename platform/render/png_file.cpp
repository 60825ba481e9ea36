// Writing captures as PNG files through the single-header image writer. Its implementation is
// compiled here with internal linkage, so other users of the writer (tools, tests) link beside it.
#include "platform/render/frame_capture.h"

#include <fstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform::render {

namespace {

void AppendToStream(void* context, void* data, int size) {
    static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
}

} // namespace

std::string WritePng(const FrameCapture& capture, const std::string& path) {
    if (capture.width <= 0 || capture.height <= 0 ||
        capture.pixels.size() !=
            static_cast<std::size_t>(capture.width) * static_cast<std::size_t>(capture.height)) {
        return "nothing was captured";
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return "cannot open " + path + " for writing";
    }
    const int stride = capture.width * 4;
    // Start at the top row and step downwards: the capture is bottom row first.
    const auto* top = reinterpret_cast<const unsigned char*>(capture.pixels.data()) +
                      static_cast<std::ptrdiff_t>(stride) * (capture.height - 1);
    stbi_flip_vertically_on_write(0);
    const int ok = stbi_write_png_to_func(&AppendToStream, &file, capture.width, capture.height, 4,
                                          top, -stride);
    file.close();
    if (ok == 0 || !file) {
        return "cannot write " + path;
    }
    return {};
}

} // namespace platform::render
