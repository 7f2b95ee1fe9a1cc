/*
 * Compiles the two stages, links them and reports each step that fails through one shared flag.
 * The flag is only ever cleared, so a caller sets it true once and can pass it through several
 * links. A program name is returned even after a failure, and the caller deletes it.
 */
#include "platform/render/ShaderProgram.h"

#include <string>

#include "platform/core/Debug.h"

namespace engine {
namespace {

constexpr const char* kVersion = "#version 330 core\n";

// Shaders and programs report their status and log through parallel GL calls.
template <class GetStatus, class GetLog>
void Check(const char* what, const char* step, GLuint id, GLenum status, GetStatus getStatus, GetLog getLog, bool& ok) {
    GLint done = 0;
    getStatus(id, status, &done);
    if (done) return;
    // A longer driver log is cut to 1023 characters and its terminator.
    char info[1024];
    getLog(id, sizeof info, nullptr, info);
    Debug::LogError(std::string(what) + " shader did not " + step + ": " + info);
    ok = false;
}

GLuint Compile(const char* what, GLenum kind, const char* body, bool& ok) {
    const GLuint shader = glCreateShader(kind);
    const char* parts[] = {kVersion, body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    Check(what, "compile", shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, ok);
    return shader;
}

}  // namespace

GLuint LinkShaderProgram(const char* what, const char* vertexBody, const char* fragmentBody, bool& ok) {
    const GLuint program = glCreateProgram();
    const GLuint vs = Compile(what, GL_VERTEX_SHADER, vertexBody, ok);
    const GLuint fs = Compile(what, GL_FRAGMENT_SHADER, fragmentBody, ok);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    Check(what, "link", program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, ok);
    return program;
}

}  // namespace engine
