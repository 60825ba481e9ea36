// `GpuProgram`: a linked GLES 3 program made from a vertex and a fragment source, with uniform
// locations looked up once by name. Compile and link errors are returned as text (with the GL info
// log) rather than thrown, so the caller decides how loud a broken shader is.
// Needs a current GL context for every call. Relies on gl.h.
#pragma once

#include "platform/render/gl.h"

#include <string>

namespace platform::render {

class GpuProgram {
public:
    GpuProgram() = default;
    ~GpuProgram();
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    // Builds the program; an empty string on success, else why it failed.
    std::string Build(const char* vertexSource, const char* fragmentSource);
    bool Valid() const { return m_program != 0; }
    GLuint Id() const { return m_program; }
    // -1 when the program has no active uniform of that name (GL then ignores writes to it).
    GLint Uniform(const char* name) const;
    void Use() const { glUseProgram(m_program); }

private:
    GLuint m_program = 0;
};

} // namespace platform::render
