// The page's WebGL 2 context; see webgl_context.h.
#include "platform/web/webgl_context.h"

namespace platform {

// Creates the context, makes it current, and hands out an owner only when both steps succeed. The
// owner keeps the handle and destroys the context in its destructor, so it must outlive the
// drawing done through it. `error` is written only on failure.
std::unique_ptr<WebGlContext> WebGlContext::Create(const std::string& canvas, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvas.c_str(), &attributes);
    // Emscripten returns a zero or negative handle on failure, and that number goes into the
    // message.
    if (context <= 0) {
        error = "the browser gives no WebGL 2 context on " + canvas + " (error " +
                std::to_string(static_cast<int>(context)) + ")";
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        // No owner exists yet, so the handle is released by hand.
        emscripten_webgl_destroy_context(context);
        error = "the WebGL 2 context on " + canvas + " could not be made current";
        return nullptr;
    }
    return std::unique_ptr<WebGlContext>(new WebGlContext(context));
}

WebGlContext::~WebGlContext() {
    emscripten_webgl_destroy_context(m_context);
}

} // namespace platform
