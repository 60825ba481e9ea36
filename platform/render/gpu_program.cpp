// Compiling and linking programs; see gpu_program.h.
#include "platform/render/gpu_program.h"

#include <vector>

namespace platform::render {

namespace {

// Compiles two shader stages, links them and swaps the result into the object. Failure text
// travels up from InfoLog through Compile's `error` to Build's return value, and each failure path
// deletes the GL objects made so far. The owned program changes only once a new one has linked.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL's length counts the terminating null; the minimum of one byte keeps an empty log a valid
    // empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

// Returns 0 on failure, which GL never uses for a real shader, and writes `error` only then.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GpuProgram::~GpuProgram() {
    if (m_program != 0) {
        glDeleteProgram(m_program);
    }
}

std::string GpuProgram::Build(const char* vertexSource, const char* fragmentSource) {
    std::string error;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) {
        return error;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return error;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The shaders are still attached, so GL merely marks them and frees them when the program is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "program does not link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return error;
    }
    // Replacing the program this late lets a failed rebuild keep the old one working.
    if (m_program != 0) {
        glDeleteProgram(m_program);
    }
    m_program = program;
    return {};
}

// Locations belong to one linked program, so those fetched before a successful Build must be
// fetched again.
GLint GpuProgram::Uniform(const char* name) const {
    return glGetUniformLocation(m_program, name);
}

} // namespace platform::render
