// `FrameCapture`: the pixels of the current GL framebuffer read back to the CPU (RGBA, 8 bits a
// channel, bottom row first like every pixel rectangle of the engine), and writing them as a PNG
// (top row first, as image files are). Needs a current GL context to capture; writing does not.
// Relies on gl.h and the math types.
#pragma once

#include "platform/math/rgba.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::render {

struct FrameCapture {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels;

    // (x, y) from the bottom-left corner; must lie inside the capture.
    Rgba8 At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// Reads the framebuffer's (0, 0, width, height) rectangle.
FrameCapture CaptureFramebuffer(int width, int height);

// Writes `capture` to `path` as a PNG; an empty string on success, else why not.
std::string WritePng(const FrameCapture& capture, const std::string& path);

} // namespace platform::render
