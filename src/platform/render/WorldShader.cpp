/*
 * Holds the GLSL text of three programs and links them when a WorldShader is constructed: one
 * lights the world's surfaces, one writes depth alone, and one draws flame and smoke. The lit and
 * depth programs share a vertex stage, and all three read the same per-instance attributes. The
 * constructor looks up the uniform locations once; callers fetch them through the accessors and
 * set the values themselves. A GL context has to be current from construction to destruction. The
 * Use methods choose the program that later uniform calls and draws act on.
 */
#include "platform/render/WorldShader.h"

#include <epoxy/gl.h>

#include <string>

#include "platform/render/ShaderProgram.h"

namespace engine {
namespace {

// A shape's mesh and its per-instance placement, colour and glow: both world programs read them.
constexpr const char* kInstanceAttributes = R"(
precision highp float;
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 model0;
layout(location = 3) in vec4 model1;
layout(location = 4) in vec4 model2;
layout(location = 5) in vec4 model3;
layout(location = 6) in vec4 color;
layout(location = 7) in vec4 emission;
)";

// Places a vertex for both the lit and the depth program. Joint indices have to stay below 48, and
// the four weights should add up to 1, since nothing here normalises them. Dividing a column by
// its squared length inverts its scale: a column of length 2 is divided by 4 and ends with length
// 0.5, which keeps normals square to stretched faces. A decal's coordinates come from the box
// itself, in a strip of five cells: with emission.w at 2, x from -0.5 to 0.5 gives u from 0.4 to
// 0.6.
constexpr const char* kVertex = R"(
layout(location = 8) in uvec4 joints;
layout(location = 9) in vec4 weights;
layout(location = 10) in vec2 uv;
uniform mat4 viewProjection;
uniform mat4 bones[48];
uniform int skinned;
uniform int decal;  // a mark: its cell of the decal strip in emission.w, its face the box's front
out vec2 vUv;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
void main() {
    mat4 model = mat4(model0, model1, model2, model3);
    // A model's figure: its joints' matrices, weighted, under the object's.
    if (skinned != 0)
        model = model * (bones[joints.x] * weights.x + bones[joints.y] * weights.y + bones[joints.z] * weights.z +
                         bones[joints.w] * weights.w);
    vec4 world = model * vec4(position, 1.0);
    // The inverse transpose of rotation times scale: each column divided by its squared length.
    vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
    vNormal = c0 * (normal.x / dot(c0, c0)) + c1 * (normal.y / dot(c1, c1)) + c2 * (normal.z / dot(c2, c2));
    vWorld = world.xyz;
    vColor = color;
    vEmission = emission.rgb;
    vUv = decal != 0 ? vec2((emission.w + position.x + 0.5) / 5.0, position.y + 0.5) : uv;
    gl_Position = viewProjection * world;
})";

// The last steps run in a fixed order: fog, glow, exposure, dark corners, edge tint, grain. The
// tint follows the corners so that they don't dim it. lightCount must not exceed kMaxLights, which
// has to match the class's constant. Falloff reaches 0 at the range; at 5 of a range of 10 with
// spread 0.1 it gives 0.879 / 3.5, about 0.25. The -2 for a point light works because no cosine
// lies below -1. With fogDensity 0.1 at distance 10, a surface is 63% fog while a glow keeps 61%
// of its strength.
constexpr const char* kFragment = R"(
precision highp float;
const int kMaxLights = 8;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
in vec2 vUv;
// A level surface's image packs its shade along the ramp of colour (dark to light), the normal's x and y
// (+x along u, +y against v) and its gloss; a model's is its colour, beside a surface map (normal, gloss).
uniform sampler2D albedo;
uniform sampler2D surfaceMap;
uniform vec3 rampDark;
uniform vec3 rampLight;
uniform int uvMapped;     // a model's own texture coordinates, not the world's
uniform int surfaceMode;  // a model's surface map: 0 none, 1 gloss only, 2 bumps and gloss
uniform int decal;
uniform vec4 edgeTint;  // rgb, amount
uniform float metresPerRepeat;
uniform float shine;
uniform vec3 eye;
uniform vec3 flashPosition;  // the hand that holds it, a little right of and below the eye
uniform vec3 flashDirection;
uniform mat4 flashViewProjection;
uniform sampler2DShadow flashShadow;
uniform vec3 ambient;
uniform vec4 lightPosition[kMaxLights];  // xyz, range
uniform vec4 lightColor[kMaxLights];     // rgb times intensity
uniform vec4 lightSpot[kMaxLights];      // direction, cosine of the half cone (-2: a point light)
uniform int lightCount;
uniform float fogDensity;
uniform vec3 fogColor;
uniform float brightness;
uniform float time;
uniform vec2 viewport;
out vec4 outColor;

// Inverse-square-like, but finite up close and cut smoothly to nothing at the range.
float Falloff(float distance, float range, float spread) {
    float r = distance / range;
    r *= r;
    float edge = clamp(1.0 - r * r, 0.0, 1.0);
    return edge * edge / (1.0 + distance * distance * spread);
}

// Glossy texels take a tight, bright highlight; rough ones a dim, broad one.
vec3 Shade(vec3 toLight, float distance, vec3 n, vec3 v, vec3 radiance, float gloss) {
    vec3 l = toLight / max(distance, 1e-4);
    float diffuse = max(dot(n, l), 0.0);
    float h = max(dot(n, normalize(l + v)), 0.0);
    // h to the power e by Schlick's rational stand-in: a division where a software renderer's pow costs a
    // logarithm and an exponential per light.
    float e = mix(8.0, 40.0, gloss);
    float specular = shine * gloss * 1.3 * h / (e - e * h + h) * step(0.0, diffuse);
    return radiance * (diffuse + specular);
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 a = abs(n);
    bool level = a.y > a.x && a.y > a.z, across = !level && a.x > a.z;
    vec2 uv = level ? vWorld.xz : (across ? vWorld.zy : vWorld.xy);
    vec4 texel;
    float gloss = 1.0;
    if (uvMapped == 0) {
        // Projected from the world: the image's axes are the world's.
        vec4 image = texture(albedo, uv / metresPerRepeat);
        texel = vec4(mix(rampDark, rampLight, image.r), 1.0);
        vec2 m = image.gb * 2.0 - 1.0;
        vec3 t = across ? vec3(0.0, 0.0, 1.0) : vec3(1.0, 0.0, 0.0);
        vec3 b = level ? vec3(0.0, 0.0, 1.0) : vec3(0.0, 1.0, 0.0);
        n = normalize(t * m.x - b * m.y + n * sqrt(max(1.0 - dot(m, m), 0.0)));
        gloss = image.a;
    } else {
        texel = texture(albedo, vUv);
        if (surfaceMode != 0) {
            vec4 bumps = texture(surfaceMap, vUv);
            gloss = bumps.a;
            if (surfaceMode == 2) {
                // The directions u and v run on the model, from the screen-space slopes of position and
                // coordinates: no tangents stored.
                vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
                vec2 duv1 = dFdx(vUv), duv2 = dFdy(vUv);
                vec3 p2 = cross(dp2, n), p1 = cross(n, dp1);
                vec3 t = p2 * duv1.x + p1 * duv2.x;
                vec3 b = p2 * duv1.y + p1 * duv2.y;
                float s = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-12));
                vec3 m = bumps.xyz * 2.0 - 1.0;
                n = normalize(t * (s * m.x) - b * (s * m.y) + n * m.z);
            }
        }
    }
    vec3 surface = texel.rgb * vColor.rgb;
    vec3 toEye = eye - vWorld;
    float eyeDistance = length(toEye);
    vec3 v = toEye / max(eyeDistance, 1e-4);

    // A little more from above than from below: a room's own gloom, not a flat grey.
    vec3 light = ambient * (0.75 + 0.25 * n.y);
    // The flashlight: a soft-edged cone from the hand, its hot spot softened up close so a wall at arm's
    // length is lit, not burnt white; what stands in its beam throws a shadow behind it.
    vec3 toFlash = flashPosition - vWorld;
    float flashDistance = length(toFlash);
    float cone = smoothstep(0.90, 0.975, dot(-toFlash / max(flashDistance, 1e-4), flashDirection));
    if (cone > 0.0) {
        vec4 s = flashViewProjection * vec4(vWorld + n * 0.04, 1.0);
        cone *= texture(flashShadow, s.xyz / s.w * 0.5 + 0.5);
        float near = mix(0.3, 1.0, smoothstep(0.3, 2.5, flashDistance));
        light += Shade(toFlash, flashDistance, n, v,
                       vec3(4.2, 3.95, 3.5) * (cone * near) * Falloff(flashDistance, 26.0, 0.012), gloss);
    }
    for (int i = 0; i < lightCount; ++i) {
        vec3 toLight = lightPosition[i].xyz - vWorld;
        float d = length(toLight);
        float spot = lightSpot[i].w < -1.0 ? 1.0
                   : smoothstep(lightSpot[i].w, mix(lightSpot[i].w, 1.0, 0.3), dot(-toLight / max(d, 1e-4), lightSpot[i].xyz));
        light += Shade(toLight, d, n, v, lightColor[i].rgb * spot * Falloff(d, lightPosition[i].w, 0.1), gloss);
    }
    float fog = 1.0 - exp(-fogDensity * fogDensity * eyeDistance * eyeDistance);
    vec3 c = mix(surface * light, fogColor, fog);
    // A glow well past the shoulder: a fitting reads as the light itself, warm white, not a tan panel.
    // Far brighter than the walls, it shows through fog well past where they fade: a lamp down the hall.
    c += vEmission * 2.5 * exp(-0.5 * fogDensity * eyeDistance);
    c = vec3(1.0) - exp(-c * 1.6 * brightness);  // soft shoulder: lamps glow without clipping flat

    vec2 p = gl_FragCoord.xy / viewport - 0.5;
    c *= 1.0 - smoothstep(0.35, 0.85, length(p * vec2(1.25, 1.0)));
    // A catch's red closing in from the edges.
    c = mix(c, edgeTint.rgb, edgeTint.a * smoothstep(0.15, 0.8, length(p * vec2(1.25, 1.0))));
    float grain = fract(sin(dot(gl_FragCoord.xy + fract(time * 7.13) * 97.0, vec2(12.9898, 78.233))) * 43758.5453);
    c += (grain - 0.5) * 0.04;
    outColor = vec4(c, decal != 0 ? texel.a : 1.0);
})";

// Flame and smoke: the shape's mesh bent over time (a flame narrows to swaying tips, smoke spreads as
// it rises) and blended over the lit rooms; `smoke` picks which.
constexpr const char* kEffectVertex = R"(
uniform mat4 viewProjection;
uniform float time;
uniform int smoke;
out vec3 vWorld;
out vec2 vUv;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
void main() {
    vNormal = mat3(model0.xyz, model1.xyz, model2.xyz) * normal;
    float h = clamp(position.y + 0.5, 0.0, 1.0);  // 0 at the base, 1 at the top
    float seed = dot(model3.xz, vec2(1.7, 3.1));
    vec3 p = position;
    if (smoke == 0) {
        p.xz *= 1.0 - 0.75 * h;
        p.x += 0.2 * h * sin(time * 6.1 + seed + h * 3.0);
        p.z += 0.16 * h * sin(time * 7.3 + seed * 1.3 + h * 2.0);
    } else {
        p.xz *= 0.55 + 0.8 * h;
        p.x += 0.3 * h * sin(time * 0.9 + seed);
        p.z += 0.2 * h * sin(time * 0.7 + seed * 2.0);
    }
    vec4 world = mat4(model0, model1, model2, model3) * vec4(p, 1.0);
    vWorld = world.xyz;
    vUv = vec2(position.x + position.z + seed, h);
    vColor = color;
    vEmission = emission.rgb;
    gl_Position = viewProjection * world;
})";

constexpr const char* kEffectFragment = R"(
precision highp float;
in vec3 vWorld;
in vec2 vUv;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
uniform sampler2D wisps;
uniform float time;
uniform int smoke;
uniform vec3 eye;
uniform float fogDensity;
uniform vec3 fogColor;
uniform float brightness;
out vec4 outColor;
void main() {
    float h = vUv.y;
    vec3 toEye = eye - vWorld;
    float d = length(toEye);
    // Thin towards the outline, so the shape reads as a body of flame or smoke, not a cylinder.
    float facing = abs(dot(normalize(vNormal), toEye / max(d, 1e-4)));
    if (smoke == 0) {
        // Two layers of noise rising at different speeds: tongues that lick up and break off.
        float n = texture(wisps, vec2(vUv.x * 0.7, h * 0.5 - time * 1.1)).r * 0.6 +
                  texture(wisps, vec2(vUv.x * 1.6 + 0.3, h * 1.1 - time * 1.9)).r * 0.4;
        float body = clamp(n * 2.0 - h * 1.4 + 0.1, 0.0, 1.0) * smoothstep(0.0, 0.2, h) * facing;
        vec3 hot = mix(vec3(1.0, 0.75, 0.35), vEmission, smoothstep(0.05, 0.5, h));
        vec3 c = hot * body * body * 1.6 * exp(-0.5 * fogDensity * d);
        outColor = vec4(vec3(1.0) - exp(-c * 1.6 * brightness), 1.0);
    } else {
        float n = texture(wisps, vec2(vUv.x * 0.5, h * 0.45 - time * 0.3)).r;
        float a = smoothstep(0.4, 0.8, n) * sin(3.14159 * h) * 0.6 * facing;
        // Soot lit from below by the fire, fading into the air with distance like any surface.
        vec3 c = vColor.rgb * (0.2 + 0.8 * (1.0 - h));
        float fog = 1.0 - exp(-fogDensity * fogDensity * d * d);
        outColor = vec4(mix(c, fogColor, fog), a * (1.0 - fog));
    }
})";

// The depth pass: only where the nearest surface lies, so the lit pass shades each pixel once.
constexpr const char* kDepthFragment = R"(
precision highp float;
out vec4 outColor;
void main() { outColor = vec4(0.0); })";

}  // namespace

WorldShader::WorldShader() {
    // The flag is raised before the links because it starts false and all three calls are handed
    // the same one; setting it afterwards would overwrite whatever they left in it.
    ok_ = true;
    // The attribute block goes first: it declares locations 0 to 7 and the precision that the body
    // relies on, and the body adds locations 8 to 10. Neither half compiles as a vertex shader
    // alone.
    const std::string vertex = std::string(kInstanceAttributes) + kVertex;
    program_ = LinkShaderProgram("World", vertex.c_str(), kFragment, ok_);
    // The depth program takes the very same vertex text, so skinning and placement follow one
    // formula in both passes. A change made for one pass only would leave depths that the lit
    // surfaces don't match.
    depthProgram_ = LinkShaderProgram("World", vertex.c_str(), kDepthFragment, ok_);
    // The lookup needs a linked program. A name the linker dropped as unused gives -1, and GL
    // silently ignores a uniform set at location -1.
    auto at = [this](const char* name) { return glGetUniformLocation(program_, name); };
    // The values fill Uniforms by position, so this list must keep the order of the struct's
    // fields. Every field is an int, so two swapped names would still compile and send values to
    // the wrong uniforms. For an array such as bones the location is that of its first element.
    uniforms_ = {at("viewProjection"), at("eye"),
                 at("flashDirection"), at("ambient"),
                 at("lightPosition"),  at("lightColor"),
                 at("lightSpot"),      at("lightCount"),
                 at("fogDensity"),     at("fogColor"),
                 at("brightness"),     at("time"),
                 at("viewport"),       at("metresPerRepeat"),
                 at("shine"),          at("albedo"),
                 at("bones"),          at("skinned"),
                 at("uvMapped"),       at("edgeTint"),
                 at("flashPosition"),  at("flashViewProjection"),
                 at("flashShadow"),    at("surfaceMap"),
                 at("surfaceMode"),    at("decal"),
                 at("rampDark"),       at("rampLight")};
    // Locations belong to one program, so the depth program needs its own three even though the
    // names and the source are the same. bonesLocation and skinnedLocation choose between the two
    // sets.
    depthViewProjection_ = glGetUniformLocation(depthProgram_, "viewProjection");
    depthBones_ = glGetUniformLocation(depthProgram_, "bones");
    depthSkinned_ = glGetUniformLocation(depthProgram_, "skinned");
    const std::string effectVertex = std::string(kInstanceAttributes) + kEffectVertex;
    effectProgram_ = LinkShaderProgram("World effects", effectVertex.c_str(), kEffectFragment, ok_);
    auto effect = [this](const char* name) { return glGetUniformLocation(effectProgram_, name); };
    // Filled by position like the lit set: the order here has to follow the fields of
    // EffectUniforms.
    effectUniforms_ = {effect("viewProjection"), effect("time"),     effect("smoke"),      effect("eye"),
                       effect("fogDensity"),     effect("fogColor"), effect("brightness"), effect("wisps")};
}

// Needs the context that made the programs to be current. GL ignores a program name of 0, and one
// still in use is freed once it stops being current. Copying is deleted, so no two objects delete
// the same names.
WorldShader::~WorldShader() {
    glDeleteProgram(effectProgram_);
    glDeleteProgram(depthProgram_);
    glDeleteProgram(program_);
}

// Sets no uniforms. GL keeps uniform values with each program, so what was set earlier on this one
// is still there after a switch to another and back.
void WorldShader::Use() const {
    glUseProgram(program_);
}

// Blending and depth state are left to the caller, as is setting smoke, which picks the flame or
// the smoke branch.
void WorldShader::UseEffects() const {
    glUseProgram(effectProgram_);
}

// viewProjection points at 16 floats in column order, as GL_FALSE asks for no transposing. The
// skinning uniforms are not touched here, so the caller sets them before drawing figures.
void WorldShader::UseDepthOnly(const float* viewProjection) const {
    // This has to come first, because glUniformMatrix4fv writes to whichever program is in use.
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, viewProjection);
}

}  // namespace engine
