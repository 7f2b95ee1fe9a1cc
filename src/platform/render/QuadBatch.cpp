#include "platform/render/QuadBatch.h"

#include <epoxy/gl.h>

#include "platform/render/ShaderProgram.h"

namespace engine {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 corner;
uniform vec4 rect;       // x, y, w, h in pixels, y down
uniform vec2 viewport;
out vec2 uv;
void main() {
    vec2 p = rect.xy + corner * rect.zw;
    gl_Position = vec4(p.x / viewport.x * 2.0 - 1.0, 1.0 - p.y / viewport.y * 2.0, 0.0, 1.0);
    uv = corner;
})";

// Mode 0: flat colour; 1: a texture tinted by the colour; 2: a panel of the game's own, its colour
// worn by two octaves of value noise in window pixels and darkened toward a bevelled edge; 3: the
// worn colour as a disc filling the rectangle, its rim anti-aliased; 4: a glow whose alpha falls from
// the rectangle's centre to nothing at the ellipse it fills.
constexpr const char* kFragment = R"(
in vec2 uv;
uniform vec4 color;
uniform vec4 rect;
uniform int mode;
uniform sampler2D image;
out vec4 outColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}
void main() {
    float wear = noise(gl_FragCoord.xy / 28.0) * 0.65 + noise(gl_FragCoord.xy / 5.0) * 0.35;
    float round = length(uv * 2.0 - 1.0);  // 0 at the centre, 1 on the inscribed ellipse
    if (mode == 1) {
        outColor = texture(image, uv) * color;
    } else if (mode == 2) {
        vec2 px = uv * rect.zw;
        float edge = min(min(px.x, rect.z - px.x), min(px.y, rect.w - px.y));
        float bevel = smoothstep(0.0, 5.0, edge);
        outColor = vec4(color.rgb * (0.84 + 0.26 * wear) * (0.72 + 0.28 * bevel), color.a);
    } else if (mode == 3) {
        float rim = 1.0 - smoothstep(1.0 - 3.0 / min(rect.z, rect.w), 1.0, round);
        outColor = vec4(color.rgb * (0.84 + 0.26 * wear) * (1.0 - 0.3 * smoothstep(0.7, 1.0, round)), color.a * rim);
    } else if (mode == 4) {
        outColor = vec4(color.rgb, color.a * (1.0 - smoothstep(0.0, 1.0, round)));
    } else {
        outColor = color;
    }
})";

}  // namespace

QuadBatch::QuadBatch() {
    bool ok = true;  // a failure is logged; the UI then draws nothing rather than stopping the game
    program_ = LinkShaderProgram("UI", kVertex, kFragment, ok);
    uRect_ = glGetUniformLocation(program_, "rect");
    uColor_ = glGetUniformLocation(program_, "color");
    uMode_ = glGetUniformLocation(program_, "mode");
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

void QuadBatch::Fill(const PixelRect& rect, const Color& color) {
    Draw(rect, color, 0);
}

void QuadBatch::Panel(const PixelRect& rect, const Color& color) {
    Draw(rect, color, 2);
}

void QuadBatch::Disc(const PixelRect& rect, const Color& color) {
    Draw(rect, color, 3);
}

void QuadBatch::Glow(const PixelRect& rect, const Color& color) {
    Draw(rect, color, 4);
}

void QuadBatch::Textured(const PixelRect& rect, std::uint32_t texture, const Color& tint) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    Draw(rect, tint, 1);
}

void QuadBatch::Draw(const PixelRect& rect, const Color& color, int mode) {
    glUniform4f(uRect_, rect.x, rect.y, rect.w, rect.h);
    glUniform4f(uColor_, color.r, color.g, color.b, color.a);
    glUniform1i(uMode_, mode);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace engine
