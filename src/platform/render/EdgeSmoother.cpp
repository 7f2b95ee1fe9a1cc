/*
 * Smooths the edges of a picture by drawing one triangle over the viewport with a shader that
 * blends each pixel along the edge it lies on. The constructor links the program and looks up its
 * uniforms once; Apply sets them and draws on every call. A GL context must be current for
 * construction, Apply and destruction alike.
 */
#include "platform/render/EdgeSmoother.h"

#include "platform/render/ShaderProgram.h"

namespace engine {
namespace {

// One triangle over the whole viewport, from the vertex index alone.
constexpr const char* kVertex = R"(
precision highp float;
uniform vec2 extent;  // the part drawn, as a fraction of the texture
out vec2 uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    uv = corner * extent;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
})";

// Brightness of the four diagonal neighbours gives the edge's direction; two and four taps along it
// are the blend, the wider one kept unless it overshoots the neighbourhood (a thin line, not an edge).
constexpr const char* kFragment = R"(
precision highp float;
uniform sampler2D picture;
uniform vec2 texel;
in vec2 uv;
out vec4 outColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 centre = texture(picture, uv).rgb;
    float nw = Luma(texture(picture, uv + vec2(-1.0, -1.0) * texel).rgb);
    float ne = Luma(texture(picture, uv + vec2(1.0, -1.0) * texel).rgb);
    float sw = Luma(texture(picture, uv + vec2(-1.0, 1.0) * texel).rgb);
    float se = Luma(texture(picture, uv + vec2(1.0, 1.0) * texel).rgb);
    float m = Luma(centre);
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));
    if (hi - lo < 0.04) { outColor = vec4(centre, 1.0); return; }  // flat or only grain
    vec2 dir = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -6.0, 6.0) * texel;
    vec3 near = 0.5 * (texture(picture, uv - dir / 6.0).rgb + texture(picture, uv + dir / 6.0).rgb);
    vec3 wide = 0.5 * near + 0.25 * (texture(picture, uv - dir * 0.5).rgb + texture(picture, uv + dir * 0.5).rgb);
    float w = Luma(wide);
    outColor = vec4(w < lo || w > hi ? near : wide, 1.0);
})";

}  // namespace

EdgeSmoother::EdgeSmoother() {
    bool ok = true;
    program_ = LinkShaderProgram("Edge smoothing", kVertex, kFragment, ok);
    texel_ = glGetUniformLocation(program_, "texel");
    extent_ = glGetUniformLocation(program_, "extent");
    picture_ = glGetUniformLocation(program_, "picture");
    // Holds no attributes, since the shader derives its corners (0,0), (2,0) and (0,2) from
    // gl_VertexID, but a core profile refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &vao_);
}

EdgeSmoother::~EdgeSmoother() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

void EdgeSmoother::Apply(std::uint32_t texture, int width, int height, int storageWidth, int storageHeight) const {
    // Has to come first, because glUniform calls write to the program in use.
    glUseProgram(program_);
    // One texel's step is measured in the whole texture, while the extent limits sampling to the
    // part that holds the picture. For 320 by 180 inside 512 by 256 the extent is 0.625 by about
    // 0.703.
    glUniform2f(texel_, 1.0f / static_cast<float>(storageWidth), 1.0f / static_cast<float>(storageHeight));
    glUniform2f(extent_, static_cast<float>(width) / static_cast<float>(storageWidth),
                static_cast<float>(height) / static_cast<float>(storageHeight));
    glUniform1i(picture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The vertex array and the texture are unbound again; the program and texture unit 0 stay
    // selected for whoever draws next.
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
