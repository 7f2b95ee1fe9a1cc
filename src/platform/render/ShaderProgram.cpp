#include "platform/render/ShaderProgram.h"

#include <string>

#include "platform/core/Debug.h"

namespace engine {
namespace {

constexpr const char* kVersion = "#version 330 core\n";

GLuint Compile(const char* what, GLenum kind, const char* body, bool& ok) {
    const GLuint shader = glCreateShader(kind);
    const char* parts[] = {kVersion, body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char info[1024];
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        Debug::LogError(std::string(what) + " shader did not compile: " + info);
        ok = false;
    }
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
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char info[1024];
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        Debug::LogError(std::string(what) + " shader did not link: " + info);
        ok = false;
    }
    return program;
}

}  // namespace engine
