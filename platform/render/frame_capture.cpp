// Reading the framebuffer back; see frame_capture.h.
#include "platform/render/frame_capture.h"

#include "platform/render/gl.h"

namespace platform::render {

// Sizes the pixel vector first, because GL writes width × height texels straight through its raw
// pointer.
FrameCapture CaptureFramebuffer(int width, int height) {
    FrameCapture capture;
    capture.width = width;
    capture.height = height;
    capture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Rows carry no padding, as At() expects; the setting outlasts this call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, capture.pixels.data());
    return capture;
}

} // namespace platform::render
