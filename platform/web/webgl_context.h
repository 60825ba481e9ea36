// `WebGlContext`: a WebGL 2 context on a page's canvas, current on the calling thread while it
// lives - the GLES 3.0 context the renderer draws through in the browser. Opaque, with a depth
// buffer and without multisampling, as the desktop window's context; the page presents each frame
// when the frame's callback returns. Browser build only; relies on emscripten's html5 WebGL calls.
#pragma once

#include <emscripten/html5_webgl.h>
#include <memory>
#include <string>

namespace platform {

class WebGlContext {
public:
    // The context on the canvas that the CSS selector `canvas` names, made current; nullptr with
    // `error` saying why when the browser gives no WebGL 2 there.
    static std::unique_ptr<WebGlContext> Create(const std::string& canvas, std::string& error);
    ~WebGlContext();
    WebGlContext(const WebGlContext&) = delete;
    WebGlContext& operator=(const WebGlContext&) = delete;

private:
    explicit WebGlContext(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context) : m_context(context) {}

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE m_context;
};

} // namespace platform
