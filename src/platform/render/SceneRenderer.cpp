/*
 * Draws each active object that has an enabled Shape, lit by a spot that follows the camera. The
 * constructor builds one shader program and four unit meshes; Draw sets the per-frame uniforms
 * once, then sends each shape's colour, texture and a model matrix that stretches a unit mesh to
 * the shape's size. Textures are made when a material name is first met and kept until
 * destruction. Construction, drawing and destruction need a current GL context, and Draw paints
 * into whichever framebuffer is bound.
 */
#include "platform/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Shape.h"
#include "platform/render/ProceduralMaterial.h"
#include "platform/ui/Camera.h"

namespace engine {
namespace {

// The scales Draw adds leave each mesh's normals pointing the same way (box faces lie on the axes,
// spheres scale evenly, cylinders evenly across), so mat3(model) does for them. Only the length
// changes, and the fragment shader normalizes that.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 viewProj;
out vec3 worldPos;
out vec3 worldNormal;
void main() {
    vec4 p = model * vec4(position, 1.0);
    worldPos = p.xyz;
    worldNormal = mat3(model) * normal;
    gl_Position = viewProj * p;
})";

// The flashlight is a soft-edged spot from the eye; fog fades to near black; grain and vignette
// sit over the picture. Nothing here goes beyond OpenGL ES 3.0's shading language.
constexpr const char* kFragment = R"(#version 330 core
in vec3 worldPos;
in vec3 worldNormal;
uniform vec4 color;
uniform vec3 emission;
uniform vec3 eye;
uniform vec3 lightDir;
uniform float time;
uniform float fogOn;
uniform float brightness;
uniform vec2 viewport;
uniform sampler2D material;
out vec4 outColor;
void main() {
    vec3 n = normalize(worldNormal);
    vec3 toFrag = worldPos - eye;
    float dist = max(length(toFrag), 0.001);
    vec3 l = toFrag / dist;
    if (dot(n, l) > 0.0) n = -n;
    vec3 an = abs(n);
    vec2 uv = an.x > an.y && an.x > an.z ? worldPos.zy : (an.y > an.z ? worldPos.xz : worldPos.xy);
    vec3 albedo = color.rgb * texture(material, uv * 0.5).rgb;
    float spot = smoothstep(0.78, 0.96, dot(l, lightDir));
    float atten = 1.0 / (1.0 + 0.07 * dist + 0.03 * dist * dist);
    float diffuse = max(dot(n, -l), 0.0);
    vec3 light = vec3(0.06, 0.06, 0.075) + vec3(1.0, 0.92, 0.78) * (spot * atten * diffuse * 2.0);
    vec3 c = albedo * light * brightness + emission;
    if (fogOn > 0.5) c = mix(vec3(0.008, 0.008, 0.012), c, exp(-pow(dist * 0.07, 2.0)));
    vec2 q = gl_FragCoord.xy / viewport - 0.5;
    c *= 1.0 - dot(q, q) * 1.2;
    float grain = fract(sin(dot(gl_FragCoord.xy + fract(time) * 97.0, vec2(12.9898, 78.233))) * 43758.5453);
    c += (grain - 0.5) * 0.03;
    outColor = vec4(max(c, 0.0), 1.0);
})";

// A failure is logged and the shader's name is returned all the same, so the constructor carries
// on to linking. The log is cut to fit 512 bytes.
GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512];
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        Debug::LogError(std::string("Scene shader did not compile: ") + info);
    }
    return shader;
}

using Vertices = std::vector<float>;

// Six floats a vertex, position then normal: the layout Build's stride and offsets rely on.
void Push(Vertices& v, glm::vec3 p, glm::vec3 n) { v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z}); }

// The corners go round the edge in order; the two triangles share the diagonal from a to c.
void Quad(Vertices& v, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    for (glm::vec3 p : {a, b, c, a, c, d}) Push(v, p, n);
}

Vertices CubeVertices() {
    Vertices v;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-0.5f, 0.5f}) {
            glm::vec3 n(0.0f), u(0.0f), w(0.0f);
            // The normal has length 1 and the centre lies half a unit out. Axis 0 with side 0.5
            // gives n = (1, 0, 0), c = (0.5, 0, 0) and a first corner at (0.5, -0.5, -0.5).
            n[axis] = side * 2;
            u[(axis + 1) % 3] = 0.5f;
            w[(axis + 2) % 3] = 0.5f;
            const glm::vec3 c = n * 0.5f;
            Quad(v, c - u - w, c + u - w, c + u + w, c - u + w, n);
        }
    return v;
}

// A unit square at y = 0 facing up. The fragment shader turns normals toward the eye, so it is lit
// from below as well.
Vertices PlaneVertices() {
    Vertices v;
    Quad(v, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
    return v;
}

// Radius 0.5 about the origin.
Vertices SphereVertices() {
    Vertices v;
    constexpr int kRings = 12, kSegments = 18;
    // Points on a sphere of radius 1: ring 0 is the top pole and ring 12 the bottom one.
    auto at = [](int ring, int seg) {
        const float t = glm::pi<float>() * static_cast<float>(ring) / kRings;
        const float p = glm::two_pi<float>() * static_cast<float>(seg) / kSegments;
        return glm::vec3(std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p));
    };
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            const glm::vec3 a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
            // On the unit sphere a point is its own normal, so only the position is halved. At
            // each pole two corners of the quad meet, and one of its triangles shrinks to nothing.
            for (glm::vec3 p : {a, b, c, a, c, d}) Push(v, p * 0.5f, p);
        }
    return v;
}

// Radius 0.5, from y = -0.5 to 0.5, with its caps.
Vertices CylinderVertices() {
    Vertices v;
    constexpr int kSegments = 20;
    for (int s = 0; s < kSegments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
        const float b = glm::two_pi<float>() * static_cast<float>(s + 1) / kSegments;
        // Each edge of a side strip has its own outward normal, shared with the neighbouring
        // strip, so the side shades as round and not as 20 flat faces.
        const glm::vec3 na(std::cos(a), 0, std::sin(a)), nb(std::cos(b), 0, std::sin(b));
        const glm::vec3 pa = na * 0.5f, pb = nb * 0.5f, up(0, 0.5f, 0);
        for (auto [p, n] : {std::pair{pa - up, na}, {pb - up, nb}, {pb + up, nb}, {pa - up, na}, {pb + up, nb},
                            {pa + up, na}})
            Push(v, p, n);
        // One slice of each cap, fanned from the centre; y * 2 gives the normal -1 or 1.
        for (float y : {-0.5f, 0.5f})
            for (glm::vec3 p : {glm::vec3(0, y, 0), pa + glm::vec3(0, y, 0), pb + glm::vec3(0, y, 0)})
                Push(v, p, {0, y * 2, 0});
    }
    return v;
}

}  // namespace

// glBufferData copies the vertices, so the caller's array may go once this returns. The new vertex
// array is left bound, and the destructor deletes both names.
SceneRenderer::Mesh SceneRenderer::Build(const float* vertices, std::size_t floats) {
    Mesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floats * sizeof(float)), vertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    // A vertex count, not a float count: the cube's 216 floats make 36 vertices.
    mesh.count = static_cast<int>(floats / 6);
    return mesh;
}

SceneRenderer::SceneRenderer() {
    program_ = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here; GL frees them when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    uModel_ = glGetUniformLocation(program_, "model");
    uViewProj_ = glGetUniformLocation(program_, "viewProj");
    uColor_ = glGetUniformLocation(program_, "color");
    uEmission_ = glGetUniformLocation(program_, "emission");
    uEye_ = glGetUniformLocation(program_, "eye");
    uLightDir_ = glGetUniformLocation(program_, "lightDir");
    uTime_ = glGetUniformLocation(program_, "time");
    uFog_ = glGetUniformLocation(program_, "fogOn");
    uBrightness_ = glGetUniformLocation(program_, "brightness");
    uViewport_ = glGetUniformLocation(program_, "viewport");
    const Vertices cube = CubeVertices(), plane = PlaneVertices(), sphere = SphereVertices(),
                   cylinder = CylinderVertices();
    cube_ = Build(cube.data(), cube.size());
    plane_ = Build(plane.data(), plane.size());
    sphere_ = Build(sphere.data(), sphere.size());
    cylinder_ = Build(cylinder.data(), cylinder.size());
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    for (Mesh* m : {&cube_, &plane_, &sphere_, &cylinder_}) {
        glDeleteBuffers(1, &m->vbo);
        glDeleteVertexArrays(1, &m->vao);
    }
    for (auto& [name, texture] : materials_) glDeleteTextures(1, &texture);
    glDeleteProgram(program_);
}

// Each name gets one texture, made on first use. try_emplace inserts a 0 placeholder for a new
// name, and glGenTextures then fills it in place, so the name is looked up once.
std::uint32_t SceneRenderer::Material(const std::string& name) {
    auto [it, fresh] = materials_.try_emplace(name, 0);
    if (!fresh) return it->second;
    const ProceduralMaterial image = ProceduralMaterial::Generate(name);
    glGenTextures(1, &it->second);
    glBindTexture(GL_TEXTURE_2D, it->second);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.size, image.size, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The shader takes its texture coordinates from world position times 0.5, so they run far
    // outside 0 to 1 and one image spans 2 world units.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return it->second;
}

// Returns false, having drawn and changed nothing, when no camera is rendering or the size is
// empty. `width` and `height` should be those of the current viewport, since the aspect ratio and
// the vignette are worked out from them.
bool SceneRenderer::Draw(Engine& engine, int width, int height, double time) {
    Camera* camera = Camera::Rendering();
    if (!camera || width <= 0 || height <= 0) return false;
    const Transform& eye = camera->transform();
    // The engine looks down +Z with +Y up; GL's eye space looks down -Z: mirror Z after the inverse.
    const glm::mat4 view = glm::scale(glm::mat4(1.0f), {1, 1, -1}) *
                           glm::inverse(glm::translate(glm::mat4(1.0f), eye.position()) * glm::mat4_cast(eye.rotation()));
    // The near plane is held at 0.01 or more and the far plane at least 0.1 beyond the camera's
    // near value: near 0.3 with far 0.2 is drawn with far 0.4.
    const glm::mat4 projection =
        glm::perspective(glm::radians(camera->fieldOfView), static_cast<float>(width) / static_cast<float>(height),
                         std::max(0.01f, camera->nearClipPlane), std::max(camera->nearClipPlane + 0.1f, camera->farClipPlane));
    const glm::mat4 viewProj = projection * view;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Shapes are drawn opaque; the fragment shader writes alpha 1.
    glDisable(GL_BLEND);
    // Both faces of a triangle are drawn, so the winding, which the mirrored Z reverses, does not
    // matter, and a plane shows from either side.
    glDisable(GL_CULL_FACE);
    // Depth alone is cleared: where no shape lands, the target keeps the colour it had.
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(program_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    const glm::vec3 eyePos = eye.position(), look = eye.forward();
    glUniform3f(uEye_, eyePos.x, eyePos.y, eyePos.z);
    // The spot points where the camera looks. It is at full strength within about 16 degrees of
    // that line and gone beyond about 39.
    glUniform3f(uLightDir_, look.x, look.y, look.z);
    glUniform1f(uTime_, static_cast<float>(time));
    glUniform1f(uFog_, fog ? 1.0f : 0.0f);
    // Emission is added after brightness is applied, so a glowing shape keeps its glow at
    // brightness 0.
    glUniform1f(uBrightness_, std::clamp(brightness, 0.0f, 2.0f));
    // The vignette divides pixel coordinates by this size; the centre keeps its full colour and
    // the corners 40% of it.
    glUniform2f(uViewport_, static_cast<float>(width), static_cast<float>(height));
    // The sampler uniform is not set anywhere here, so it keeps its default, unit 0, and the
    // textures must be bound there.
    glActiveTexture(GL_TEXTURE0);

    auto draw = [&](const Mesh& mesh, const glm::mat4& model) {
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
        glBindVertexArray(mesh.vao);
        glDrawArrays(GL_TRIANGLES, 0, mesh.count);
    };
    engine.ForEachObject([&](GameObject& object) {
        if (!object.activeInHierarchy()) return;
        const auto* shape = object.GetComponent<Shape>();
        if (!shape || !shape->enabled()) return;
        glUniform4f(uColor_, shape->color.r, shape->color.g, shape->color.b, shape->color.a);
        glUniform3f(uEmission_, shape->emission.r, shape->emission.g, shape->emission.b);
        // Material binds a texture itself only when it has just made it, so the bind is needed
        // here for names already known.
        glBindTexture(GL_TEXTURE_2D, Material(shape->material));
        const glm::mat4 world = object.transform().LocalToWorld();
        const glm::vec3 s = shape->size;
        switch (shape->kind) {
            case ShapeKind::Box: draw(cube_, glm::scale(world, s)); break;
            // A plane has no thickness: size.y is ignored, and a Y scale of 1 keeps its normal
            // intact.
            case ShapeKind::Plane: draw(plane_, glm::scale(world, {s.x, 1, s.z})); break;
            // Spheres take size.x as their diameter, as cylinders and capsules do; y is the height
            // of the latter two.
            case ShapeKind::Sphere: draw(sphere_, glm::scale(world, glm::vec3(s.x))); break;
            case ShapeKind::Cylinder: draw(cylinder_, glm::scale(world, {s.x, s.y, s.x})); break;
            case ShapeKind::Capsule: {
                // The height includes the round ends. Size x = 1, y = 3 gives a straight part of 2
                // with sphere centres at -1 and 1, so the whole reaches from -1.5 to 1.5. When y
                // is not above x the straight part is 0 and both spheres fall together into one
                // ball.
                const float straight = std::max(0.0f, s.y - s.x);
                draw(cylinder_, glm::scale(world, {s.x, straight, s.x}));
                // The move is applied outside the scale, so the offset is not multiplied by
                // size.x.
                for (float end : {-0.5f, 0.5f})
                    draw(sphere_, glm::scale(glm::translate(world, {0, end * straight, 0}), glm::vec3(s.x)));
                break;
            }
        }
    });
    glBindVertexArray(0);
    // Depth testing is left off, so what is drawn next lands on top of the scene.
    glDisable(GL_DEPTH_TEST);
    return true;
}

}  // namespace engine
