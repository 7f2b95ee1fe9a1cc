#include "platform/render/QuadBatch.h"

#include <epoxy/gl.h>

#include "platform/core/Debug.h"

namespace engine {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 corner;
uniform vec4 rect;       // x, y, w, h in pixels, y down
uniform vec2 viewport;
out vec2 uv;
void main() {
    vec2 p = rect.xy + corner * rect.zw;
    gl_Position = vec4(p.x / viewport.x * 2.0 - 1.0, 1.0 - p.y / viewport.y * 2.0, 0.0, 1.0);
    uv = corner;
})";

constexpr const char* kFragment = R"(#version 330 core
in vec2 uv;
uniform vec4 color;
uniform bool textured;
uniform sampler2D image;
out vec4 outColor;
void main() {
    outColor = textured ? texture(image, uv) * color : color;
})";

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512];
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        Debug::LogError(std::string("UI shader did not compile: ") + info);
    }
    return shader;
}

}  // namespace

QuadBatch::QuadBatch() {
    program_ = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    uRect_ = glGetUniformLocation(program_, "rect");
    uColor_ = glGetUniformLocation(program_, "color");
    uTextured_ = glGetUniformLocation(program_, "textured");
    uViewport_ = glGetUniformLocation(program_, "viewport");

    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

void QuadBatch::Begin(int windowWidth, int windowHeight) {
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glUniform2f(uViewport_, static_cast<float>(windowWidth), static_cast<float>(windowHeight));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
}

void QuadBatch::Fill(const PixelRect& rect, const Color& color) { Draw(rect, color, false); }

void QuadBatch::Textured(const PixelRect& rect, std::uint32_t texture, const Color& tint) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    Draw(rect, tint, true);
}

void QuadBatch::Draw(const PixelRect& rect, const Color& color, bool textured) {
    glUniform4f(uRect_, rect.x, rect.y, rect.w, rect.h);
    glUniform4f(uColor_, color.r, color.g, color.b, color.a);
    glUniform1i(uTextured_, textured ? 1 : 0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace engine
