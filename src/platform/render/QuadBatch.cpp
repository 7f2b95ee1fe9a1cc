#include "platform/render/QuadBatch.h"

#include <epoxy/gl.h>

#include <string>

#include "platform/render/ShaderProgram.h"
#include "platform/render/ValueNoise.h"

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

// One small program for each kind of rectangle: a software renderer runs every branch of a shader
// for every pixel, so a shared program would make a flat rectangle pay for a panel's wear.
constexpr const char* kFlat = R"(
uniform vec4 color;
out vec4 outColor;
void main() { outColor = color; })";

constexpr const char* kTextured = R"(
in vec2 uv;
uniform vec4 color;
uniform sampler2D image;
out vec4 outColor;
void main() { outColor = texture(image, uv) * color; })";

// What the worn kinds share: the wear image, fixed to window pixels.
constexpr const char* kWorn = R"(
in vec2 uv;
uniform vec4 color;
uniform vec4 rect;
uniform sampler2D image;
out vec4 outColor;
float Wear() { return texelFetch(image, ivec2(gl_FragCoord.xy) % textureSize(image, 0), 0).r; }
)";

// A panel of the game's own: its colour worn and darkened toward a bevelled edge.
constexpr const char* kPanel = R"(
void main() {
    vec2 px = uv * rect.zw;
    float edge = min(min(px.x, rect.z - px.x), min(px.y, rect.w - px.y));
    float bevel = smoothstep(0.0, 5.0, edge);
    outColor = vec4(color.rgb * (0.84 + 0.26 * Wear()) * (0.72 + 0.28 * bevel), color.a);
})";

// The panel's worn colour as a disc filling the rectangle, its rim anti-aliased.
constexpr const char* kDisc = R"(
void main() {
    float round = length(uv * 2.0 - 1.0);  // 0 at the centre, 1 on the inscribed ellipse
    float rim = 1.0 - smoothstep(1.0 - 3.0 / min(rect.z, rect.w), 1.0, round);
    outColor = vec4(color.rgb * (0.84 + 0.26 * Wear()) * (1.0 - 0.3 * smoothstep(0.7, 1.0, round)), color.a * rim);
})";

// A glow whose alpha falls from the rectangle's centre to nothing at the ellipse it fills.
constexpr const char* kGlow = R"(
in vec2 uv;
uniform vec4 color;
out vec4 outColor;
void main() {
    float round = length(uv * 2.0 - 1.0);
    outColor = vec4(color.rgb, color.a * (1.0 - smoothstep(0.0, 1.0, round)));
})";

// Two octaves of value noise, blotches 28 pixels across and grain 5 across, in an image that
// repeats every 560 pixels (a whole number of both).
constexpr int kWearSize = 560, kBlotch = 28, kGrain = 5;

std::vector<std::uint8_t> WearImage() {
    const std::vector<float> blotches = ValueNoise::Image(kWearSize, kBlotch, 41);
    const std::vector<float> grain = ValueNoise::Image(kWearSize, kGrain, 43);
    std::vector<std::uint8_t> image(blotches.size());
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>((blotches[i] * 0.65f + grain[i] * 0.35f) * 255.0f + 0.5f);
    return image;
}

}  // namespace

QuadBatch::QuadBatch() {
    bool ok = true;  // a failure is logged; the UI then draws nothing rather than stopping the game
    const std::string panel = std::string(kWorn) + kPanel, disc = std::string(kWorn) + kDisc;
    const char* fragments[kModes] = {kFlat, kTextured, panel.c_str(), disc.c_str(), kGlow};
    for (int m = 0; m < kModes; ++m) {
        Program& p = programs_[m];
        p.id = LinkShaderProgram("UI", kVertex, fragments[m], ok);
        p.rect = glGetUniformLocation(p.id, "rect");
        p.color = glGetUniformLocation(p.id, "color");
        p.viewport = glGetUniformLocation(p.id, "viewport");
    }

    const std::vector<std::uint8_t> wear = WearImage();
    glGenTextures(1, &wear_);
    glBindTexture(GL_TEXTURE_2D, wear_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kWearSize, kWearSize, 0, GL_RED, GL_UNSIGNED_BYTE, wear.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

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
    glDeleteTextures(1, &wear_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    for (const Program& p : programs_) glDeleteProgram(p.id);
}

void QuadBatch::Begin(int windowWidth, int windowHeight) {
    width_ = windowWidth;
    height_ = windowHeight;
    quads_.clear();
    covered_ = false;
}

void QuadBatch::Add(const Quad& quad) {
    // An opaque rectangle over the whole window hides all drawn before it (the menu under a
    // full-screen ad): none of that is drawn or compared.
    if (quad.color.a >= 1.0f && quad.rect.x <= 0 && quad.rect.y <= 0 &&
        quad.rect.x + quad.rect.w >= static_cast<float>(width_) &&
        quad.rect.y + quad.rect.h >= static_cast<float>(height_)) {
        quads_.clear();
        covered_ = true;
    }
    quads_.push_back(quad);
}

void QuadBatch::Fill(const PixelRect& rect, const Color& color) {
    Add({rect, color, 0, Mode::Flat});
}

void QuadBatch::Panel(const PixelRect& rect, const Color& color) {
    Add({rect, color, 0, Mode::Panel});
}

void QuadBatch::Disc(const PixelRect& rect, const Color& color) {
    quads_.push_back({rect, color, 0, Mode::Disc});
}

void QuadBatch::Glow(const PixelRect& rect, const Color& color) {
    quads_.push_back({rect, color, 0, Mode::Glow});
}

void QuadBatch::Textured(const PixelRect& rect, std::uint32_t texture, const Color& tint) {
    quads_.push_back({rect, tint, texture, Mode::Textured});
}

bool QuadBatch::Changed() const {
    return width_ != shownWidth_ || height_ != shownHeight_ || covered_ != shownCovered_ || quads_ != shown_;
}

void QuadBatch::Flush() {
    glBindVertexArray(vao_);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE0);
    for (const Program& p : programs_) {
        glUseProgram(p.id);
        glUniform2f(p.viewport, static_cast<float>(width_), static_cast<float>(height_));
    }
    int current = -1;
    for (const Quad& q : quads_) {
        const int m = static_cast<int>(q.mode);
        const Program& p = programs_[m];
        if (m != current) {
            glUseProgram(p.id);
            if (q.mode == Mode::Panel || q.mode == Mode::Disc) glBindTexture(GL_TEXTURE_2D, wear_);
            current = m;
        }
        if (q.mode == Mode::Textured) glBindTexture(GL_TEXTURE_2D, q.texture);
        // An opaque rectangle replaces what lies beneath: blending it would read every pixel for nothing.
        if ((q.mode == Mode::Flat || q.mode == Mode::Panel) && q.color.a >= 1.0f)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
        glUniform4f(p.rect, q.rect.x, q.rect.y, q.rect.w, q.rect.h);
        glUniform4f(p.color, q.color.r, q.color.g, q.color.b, q.color.a);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    shown_.swap(quads_);
    shownWidth_ = width_;
    shownHeight_ = height_;
    shownCovered_ = covered_;
}

}  // namespace engine
