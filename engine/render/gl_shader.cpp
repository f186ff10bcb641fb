/*
 * Compiles a vertex and a fragment body for the given dialect and links them into a program.
 * Errors from each step gather in one log, and the program stays 0 unless linking succeeds.
 */
#include "engine/render/gl_shader.h"
#include "engine/render/gl_api.h"

namespace engine {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null and is 0 when there is no log; at least one
    // character is kept as a buffer.
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

// Returns 0 on failure, after appending the stage and its message to log.
GLuint compile(GLenum stage, const std::string& text, std::string& log) {
    GLuint shader = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log += (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderBuild buildShaderProgram(const ShaderProgramSource& source, GlslDialect dialect) {
    ShaderBuild out;
    GLuint vs = compile(GL_VERTEX_SHADER, shaderSource(dialect, source.vertexBody), out.log);
    // Compiled even if the vertex stage failed, so one attempt reports the errors of both.
    GLuint fs = compile(GL_FRAGMENT_SHADER, shaderSource(dialect, source.fragmentBody), out.log);
    if (vs && fs) {
        GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok)
            out.program = program;
        else {
            out.log += "link: " + infoLog(program, true);
            glDeleteProgram(program);
        }
    }
    // A shader still attached to a program is only marked for deletion and goes away with it.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return out;
}

}  // namespace engine
