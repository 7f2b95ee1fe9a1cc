#include "platform/render/WorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/anim/Figure.h"
#include "platform/core/AssetsFolder.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RenderSettings.h"
#include "platform/core/Time.h"
#include "platform/geometry/Shape.h"
#include "platform/lighting/Atmosphere.h"
#include "platform/lighting/Light.h"
#include "platform/lighting/ScreenTint.h"
#include "platform/model/Prop.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr glm::vec3 kDark{0.0f, 0.0f, 0.0f};
// A place without air of its own: a near-black with a little blue, dense when the game turns fog on,
// and without it only the dark itself closing in.
constexpr glm::vec3 kDefaultAir{0.028f, 0.03f, 0.036f};
constexpr float kFogDensity = 0.16f, kGloomDensity = 0.035f;
// The room's own gloom, a little stronger from above (in the shader), in the hue of its air: half the
// air's colour at full strength, half a neutral grey, so a wing reads by its tint without turning to paint.
constexpr float kAmbientLevel = 0.1f;
// Where the flashlight is held from the eye (right, up), how far ahead it is aimed, and what its
// shadow map covers: a little more than the beam's cone, out to its reach.
constexpr glm::vec2 kFlashHand{0.16f, -0.16f};
constexpr float kFlashAim = 5.0f, kFlashFieldOfView = 58.0f, kFlashReach = 26.0f;
// A glowing shape lights what is round it: just below its centre (a fitting lights the room under it),
// strongly enough that the floor under a fitting in a 4 m vault is a pool of light, not a hint of one.
constexpr float kGlowThreshold = 0.02f, kGlowRange = 11.0f, kGlowIntensity = 4.0f, kGlowDrop = 0.25f;
constexpr std::size_t kFamilyCacheLimit = 8192;
// How far a figure's head turns to look, either way.
constexpr float kMaxHeadTurn = 1.2f;

// The weights sum to 1, so a grey of 0.5 has a luminance of 0.5. Green counts most, as it does to
// the eye.
float Luminance(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// A fire or an unsteady lamp: a few unrelated waves, so no rhythm shows.
float Flicker(float amount, float seed, float time) {
    if (amount <= 0.0f) return 1.0f;
    // The three weights sum to 1, so the wave stays within -1 and 1 and the result between 1 -
    // amount and 1: an amount of 0.35 dims to 0.65 at the lowest. The clamp below matters only for
    // amounts above 1.
    const float wave = 0.5f * std::sin(time * 13.0f + seed) + 0.3f * std::sin(time * 31.0f + seed * 2.1f) +
                       0.2f * std::sin(time * 71.0f + seed * 3.3f);
    return std::max(0.0f, 1.0f - amount * (0.5f + 0.5f * wave));
}

float Hash(float seed) {
    const float x = std::sin(seed * 12.9898f) * 43758.5453f;
    return x - std::floor(x);
}

// A failing tube: steady for some seconds, then a short burst of stutters, on its own clock.
float Stutter(float seed, float time) {
    const float period = 5.0f + 6.0f * Hash(seed + 1.0f);
    const float phase = std::fmod(time + period * Hash(seed + 2.0f), period);
    if (phase > 0.8f) return 1.0f;
    return std::sin(phase * 47.0f + seed) > 0.3f ? 0.12f : 1.0f;
}

// A pickup catching the light: a soft glow that flares for a moment every few seconds, so the eye
// finds it across a dark room.
float Twinkle(float seed, float time) {
    const float wave = std::max(0.0f, std::sin(time * 1.9f + 6.2832f * Hash(seed)));
    const float w2 = wave * wave, w4 = w2 * w2, w8 = w4 * w4;
    return 0.6f + 3.0f * w8 * w8;
}

// How bright a glowing shape is this frame. A glint twinkles; a glow redder than it is green and
// hardly blue is a fire's: it wavers; one other lamp in four is a failing tube.
float GlowFlicker(MaterialFamily family, const Color& c, float seed, float time) {
    if (family == MaterialFamily::Glint) return Twinkle(seed, time);
    if (c.r > 1.4f * c.g && c.b < 0.6f * c.g) return Flicker(0.35f, seed, time);
    return Hash(seed) < 0.25f ? Stutter(seed, time) : 1.0f;
}

glm::vec3 AmbientOf(const glm::vec3& air) {
    const float peak = std::max({air.r, air.g, air.b, 1e-4f});
    return kAmbientLevel * (glm::vec3(0.5f) + 0.5f * air / peak);
}

}  // namespace

// Climbs from the transform to the nearest ancestor, itself included, that has an active body, and
// shifts the world matrix by the gap between that body's drawn and current position. Bodies
// further up are not looked at, and with none found the plain world matrix is returned. Only the
// position is blended; rotation and scale are the current ones.
glm::mat4 RenderMatrix(const Transform& transform) {
    glm::mat4 world = transform.LocalToWorld();
    for (const Transform* t = &transform; t; t = t->parent()) {
        const GameObject& object = t->gameObject();
        glm::vec3 drawn, now = t->position();
        if (const auto* body = object.GetComponent<Rigidbody>(); body && body->isActiveAndEnabled())
            drawn = body->RenderPosition();
        else if (const auto* character = object.GetComponent<CharacterBody>();
                 character && character->isActiveAndEnabled())
            drawn = character->RenderPosition();
        else
            continue;
        // Multiplied from the left, so the shift is in world space, whatever way the object is
        // turned. A body now at x = 2.0 but drawn at 1.9 moves a child at 2.5 to 2.4.
        return glm::translate(glm::mat4(1.0f), drawn - now) * world;
    }
    return world;
}

WorldRenderer::WorldRenderer() {
    glGenBuffers(1, &instanceBuffer_);
    gathered_.reserve(1024);
    bucketOf_.reserve(1024);
    sorted_.reserve(1024);
    lights_.reserve(256);
    modelDraws_.reserve(256);
    propInstances_.reserve(1024);
    propBatches_.reserve(64);
    jointSets_.resize(16);
}

WorldRenderer::~WorldRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
}

const WorldRenderer::CachedFamily& WorldRenderer::FamilyOf(const Shape& shape) {
    if (families_.size() > kFamilyCacheLimit) families_.clear();  // shapes of levels long gone
    CachedFamily& cached = families_[&shape];
    if (cached.material != shape.material || cached.material.empty()) {
        cached.material = shape.material;
        cached.family = MaterialLibrary::FamilyOf(shape.material);
        cached.cell = cached.family == MaterialFamily::Decal
                          ? static_cast<float>(MaterialLibrary::DecalCell(shape.material))
                          : 1.0f;
    }
    return cached;
}

// Each dot product is a signed distance from a plane, positive inside, which holds only because
// Prepare normalised the planes. A sphere 3 outside a plane is dropped with radius 2 and kept with
// radius 4. Near the view's corners a sphere may pass though it is out of sight; one that reaches
// into the view is not dropped.
bool WorldRenderer::InView(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& plane : frame_.planes)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

void WorldRenderer::Push(const glm::mat4& pose, ShapeKind kind, const glm::vec3& size, MaterialFamily family,
                         const Color& color, const Color& emission, float cell, bool casts) {
    WorldInstance instance;
    instance.model = pose * glm::scale(glm::mat4(1.0f), MeshLibrary::MeshScale(kind, size));
    // A sphere round the unit mesh as placed: what lies wholly outside the view costs nothing to
    // a software renderer's vertex stage and triangle setup.
    const glm::vec3 half = MeshLibrary::HalfExtent(kind);
    const float radius = glm::length(glm::vec3(instance.model[0])) * half.x +
                         glm::length(glm::vec3(instance.model[1])) * half.y +
                         glm::length(glm::vec3(instance.model[2])) * half.z;
    if (!InView(glm::vec3(instance.model[3]), radius)) return;
    instance.color = {color.r, color.g, color.b, color.a};
    instance.emission = {emission.r, emission.g, emission.b, cell};
    gathered_.push_back(instance);
    const int slot = 2 * (static_cast<int>(family) * MeshLibrary::kKinds + static_cast<int>(kind)) + (casts ? 0 : 1);
    bucketOf_.push_back(static_cast<std::uint8_t>(slot));
    ++counts_[slot];
}

void WorldRenderer::AddLight(const LightSource& light) {
    // A light whose reach lies wholly outside the view lights nothing the player sees.
    if (InView(light.position, light.range)) lights_.push_back(light);
}

GpuModel* WorldRenderer::ModelOf(const Component& component, const std::string& name) {
    if (modelOf_.size() > kFamilyCacheLimit) modelOf_.clear();  // components of levels long gone
    CachedModel& cached = modelOf_[&component];
    if (cached.name != name || (!cached.model && cached.name.empty())) {
        cached.name = name;
        cached.model = models_.Find(name);
    }
    return cached.model;
}

bool WorldRenderer::AddModel(const GpuModel& model, const glm::mat4& matrix, int joints) {
    const float scale = std::max(
        {glm::length(glm::vec3(matrix[0])), glm::length(glm::vec3(matrix[1])), glm::length(glm::vec3(matrix[2]))});
    if (!InView(glm::vec3(matrix * glm::vec4(model.centre, 1.0f)), model.radius * scale)) return false;
    modelDraws_.push_back({&model, matrix, joints});
    return true;
}

void WorldRenderer::AddProp(const Prop& prop) {
    if (const GpuModel* model = ModelOf(prop, prop.model)) AddModel(*model, RenderMatrix(prop.transform()), -1);
}

void WorldRenderer::AddFigure(const Figure& figure) {
    GpuModel* model = ModelOf(figure, figure.look);
    if (!model) return;
    const glm::mat4 matrix = RenderMatrix(figure.transform());
    if (model->skin < 0) {
        AddModel(*model, matrix, -1);
        return;
    }
    if (jointSetsUsed_ == jointSets_.size()) jointSets_.resize(jointSets_.size() * 2);  // a crowd: grows once
    const int joints = static_cast<int>(jointSetsUsed_);
    if (!AddModel(*model, matrix, joints)) return;  // out of view: no pose to work out
    ++jointSetsUsed_;
    auto layer = [&](const Figure::Layer& l) {
        int clip = model->clips[static_cast<std::size_t>(l.clip)];
        if (clip < 0) clip = model->clips[static_cast<std::size_t>(FigureClip::Idle)];
        return ModelPose::Layer{clip, l.time, l.clip != FigureClip::Catch};
    };
    ModelPose& pose = *model->pose;
    pose.Sample(layer(figure.previous()), layer(figure.current()), figure.fade());
    if (model->head >= 0 && figure.lookWeight() > 0.0f) {
        // The head turns about the figure's up towards the point, as far as a neck turns.
        const glm::vec3 local = glm::vec3(glm::inverse(matrix) * glm::vec4(figure.lookPoint(), 1.0f));
        const float yaw = std::clamp(std::atan2(local.x, local.z), -kMaxHeadTurn, kMaxHeadTurn);
        // The game's +X is the figure's right: a turn towards +X is clockwise seen from above.
        pose.Turn(model->head, -yaw * figure.lookWeight());
    }
    pose.Finish();
    pose.Joints(model->skin, jointSets_[static_cast<std::size_t>(joints)]);
}

void WorldRenderer::AddShape(const Shape& shape, const glm::vec3& eye) {
    // A wholly transparent shape is a collider only: a prop's model is what shows.
    if (shape.color.a <= 0.0f && Luminance(shape.emission) <= kGlowThreshold) return;
    const glm::mat4 pose = RenderMatrix(shape.transform());
    const CachedFamily& look = FamilyOf(shape);
    const MaterialFamily family = look.family;
    if (Luminance(shape.emission) <= kGlowThreshold) {
        Push(pose, shape.kind, shape.size, family, shape.color, shape.emission, look.cell, shape.solid);
        return;
    }
    // The fitting and the light it gives waver together.
    LightSource glow;
    glow.position = glm::vec3(pose[3]) - glm::vec3(0.0f, kGlowDrop, 0.0f);
    glow.seed = glow.position.x * 3.1f + glow.position.z * 1.7f;
    const float now = GlowFlicker(family, shape.emission, glow.seed, frame_.seconds);
    const Color emission{shape.emission.r * now, shape.emission.g * now, shape.emission.b * now, shape.emission.a};
    Push(pose, shape.kind, shape.size, family, shape.color, emission, look.cell, shape.solid);
    glow.range = kGlowRange;
    glow.radiance = glm::vec3(emission.r, emission.g, emission.b) * kGlowIntensity;
    glow.score = glm::distance(glow.position, eye) - glow.range;
    AddLight(glow);
}

void WorldRenderer::Gather(Engine& engine, const glm::vec3& eye) {
    gathered_.clear();
    bucketOf_.clear();
    lights_.clear();
    modelDraws_.clear();
    jointSetsUsed_ = 0;
    counts_.fill(0);
    float airDistance = 0.0f;
    engine.ForEachObject([&](GameObject& object) {
        if (!object.activeInHierarchy()) return;
        for (const auto& component : object.components()) {
            if (!component->enabled()) continue;
            if (const auto* shape = dynamic_cast<const Shape*>(component.get())) {
                AddShape(*shape, eye);
            } else if (const auto* figure = dynamic_cast<const Figure*>(component.get())) {
                AddFigure(*figure);
            } else if (const auto* air = dynamic_cast<const Atmosphere*>(component.get())) {
                const float outside = air->DistanceOutside(eye);
                if (!frame_.air || outside < airDistance) {
                    frame_.air = air;
                    airDistance = outside;
                }
            } else if (const auto* prop = dynamic_cast<const Prop*>(component.get())) {
                AddProp(*prop);
            } else if (const auto* light = dynamic_cast<const Light*>(component.get())) {
                LightSource source;
                const glm::mat4 world = RenderMatrix(light->transform());
                source.position = glm::vec3(world[3]);
                source.range = std::max(light->range, 0.01f);
                source.radiance = glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
                source.flicker = light->flicker;
                if (light->kind == LightKind::Spot) {
                    source.direction = glm::normalize(glm::vec3(world * glm::vec4(0, 0, 1, 0)));
                    source.spotCos = std::cos(glm::radians(light->spotAngle * 0.5f));
                }
                source.seed = source.position.x * 3.1f + source.position.z * 1.7f;
                source.score = glm::distance(source.position, eye) - source.range;
                AddLight(source);
            }
        }
    });
    // Counting sort into buckets of one material and one mesh.
    std::uint32_t start = 0;
    for (int b = 0; b < kSlots; ++b) {
        starts_[b] = start;
        start += counts_[b];
    }
    sorted_.resize(gathered_.size());
    std::array<std::uint32_t, kSlots> next = starts_;
    for (std::size_t i = 0; i < gathered_.size(); ++i) sorted_[next[bucketOf_[i]]++] = gathered_[i];
    stats_.shapes = static_cast<int>(sorted_.size());
    stats_.models = static_cast<int>(modelDraws_.size());
    BatchProps();
}

void WorldRenderer::BatchProps() {
    propInstances_.clear();
    propBatches_.clear();
    // Props first, grouped by model; figures (posed one by one) after them.
    const auto figures =
        std::partition(modelDraws_.begin(), modelDraws_.end(), [](const ModelDraw& d) { return d.joints < 0; });
    std::sort(modelDraws_.begin(), figures,
              [](const ModelDraw& a, const ModelDraw& b) { return std::less<const GpuModel*>()(a.model, b.model); });
    for (auto group = modelDraws_.begin(); group != figures;) {
        const GpuModel& gm = *group->model;
        auto end = group;
        while (end != figures && end->model == group->model) ++end;
        for (std::size_t n = 0; n < gm.model.nodes.size(); ++n) {
            const int mesh = gm.model.nodes[n].mesh;
            if (mesh < 0) continue;
            for (const ModelPrimitive& p : gm.model.meshes[static_cast<std::size_t>(mesh)].primitives) {
                const GpuMaterial& material = models_.MaterialOf(gm, p);
                PropBatch batch{&gm, &p, &material, static_cast<std::uint32_t>(propInstances_.size()), 0};
                for (auto d = group; d != end; ++d) {
                    WorldInstance instance;
                    instance.model = d->matrix * gm.rest[n];
                    instance.color = material.color;
                    instance.emission = {material.emission, 1.0f};
                    propInstances_.push_back(instance);
                }
                batch.count = static_cast<std::uint32_t>(propInstances_.size()) - batch.first;
                propBatches_.push_back(batch);
            }
        }
        group = end;
    }
    modelDraws_.erase(modelDraws_.begin(), figures);
}

void WorldRenderer::UploadLights(float time) {
    const auto& u = shader_.uniforms();
    // With 20 lights in view the partition below puts the best 8 first, in no particular order.
    // With 8 or fewer it has nothing to move and all are used.
    const std::size_t count = std::min<std::size_t>(lights_.size(), WorldShader::kMaxLights);
    // The nearest lights (by how far their reach falls short of the eye) are the ones drawn.
    std::nth_element(lights_.begin(), lights_.begin() + static_cast<std::ptrdiff_t>(count), lights_.end(),
                     [](const LightSource& a, const LightSource& b) { return a.score < b.score; });
    // Unused slots stay zero; the shader stops at lightCount.
    std::array<glm::vec4, WorldShader::kMaxLights> position{}, color{}, spot{};
    for (std::size_t i = 0; i < count; ++i) {
        const LightSource& l = lights_[i];
        position[i] = {l.position, l.range};
        // Flicker is already in the colour when it is uploaded, so the shader needs no seed or
        // amount.
        color[i] = {l.radiance * Flicker(l.flicker, l.seed, time), 1.0f};
        spot[i] = {l.direction, l.spotCos};
    }
    // Uniforms go to the program in use, so Render calls Use before this.
    glUniform4fv(u.lightPosition, WorldShader::kMaxLights, glm::value_ptr(position[0]));
    glUniform4fv(u.lightColor, WorldShader::kMaxLights, glm::value_ptr(color[0]));
    glUniform4fv(u.lightSpot, WorldShader::kMaxLights, glm::value_ptr(spot[0]));
    glUniform1i(u.lightCount, static_cast<GLint>(count));
    stats_.lights = static_cast<int>(count);
}

void WorldRenderer::UploadInstances() {
    const std::size_t bytes = sorted_.size() * sizeof(WorldInstance);
    const std::size_t total = sorted_.size() + propInstances_.size();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (total > instanceCapacity_) {
        instanceCapacity_ = std::max<std::size_t>(total * 2, 256);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(WorldInstance)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), sorted_.data());
    if (!propInstances_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(bytes),
                        static_cast<GLsizeiptr>(propInstances_.size() * sizeof(WorldInstance)), propInstances_.data());
}

std::uint32_t WorldRenderer::Count(int bucket, Pass pass) const {
    return counts_[2 * bucket] + (pass == Pass::Shadow ? 0 : counts_[2 * bucket + 1]);
}

void WorldRenderer::DrawBuckets(Pass pass) {
    const bool textured = pass != Pass::Depth && pass != Pass::Shadow;
    meshes_.Bind();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glActiveTexture(GL_TEXTURE0);
    for (int family = 0; family < MaterialLibrary::kFamilies; ++family) {
        const auto f = static_cast<MaterialFamily>(family);
        const bool blended = MaterialLibrary::Blended(f), overlaid = MaterialLibrary::Overlaid(f);
        if (pass == Pass::Blended ? !blended : pass == Pass::Decals ? !overlaid : blended || overlaid) continue;
        const MaterialLook& look = materials_.Look(f);
        bool bound = false;
        for (int kind = 0; kind < MeshLibrary::kKinds; ++kind) {
            const int b = family * MeshLibrary::kKinds + kind;
            const std::uint32_t count = Count(b, pass);
            if (count == 0) continue;
            if (textured && !bound) {
                glBindTexture(GL_TEXTURE_2D, look.texture);
                if (pass != Pass::Blended) {
                    glUniform3fv(shader_.uniforms().rampDark, 1, look.dark.data());
                    glUniform3fv(shader_.uniforms().rampLight, 1, look.light.data());
                    glUniform1f(shader_.uniforms().metresPerRepeat, look.metresPerRepeat);
                    glUniform1f(shader_.uniforms().shine, look.shine);
                } else {
                    // Flame adds its light to what is behind it; smoke veils it.
                    const bool smoke = f == MaterialFamily::Smoke;
                    glUniform1i(shader_.effectUniforms().smoke, smoke ? 1 : 0);
                    if (smoke)
                        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    else
                        glBlendFunc(GL_ONE, GL_ONE);
                }
                bound = true;
            }
            WorldInstance::Point(starts_[2 * b]);
            const MeshRange& range = meshes_.Range(static_cast<ShapeKind>(kind));
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(range.firstIndex * sizeof(std::uint32_t)),
                                    static_cast<GLsizei>(count));
            if (textured) ++stats_.drawCalls;
        }
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool WorldRenderer::Drawn(MaterialFamily family) const {
    for (int kind = 0; kind < MeshLibrary::kKinds; ++kind)
        if (Count(static_cast<int>(family) * MeshLibrary::kKinds + kind, Pass::Lit) > 0) return true;
    return false;
}

void WorldRenderer::DrawDecals() {
    if (!Drawn(MaterialFamily::Decal)) return;
    // Over the surfaces they lie on, hiding nothing and shadowing nothing; lit as those are.
    const auto& u = shader_.uniforms();
    glUniform1i(u.decal, 1);
    glUniform1i(u.uvMapped, 1);
    glUniform1i(u.surfaceMode, WorldShader::kNoSurface);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawBuckets(Pass::Decals);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glUniform1i(u.decal, 0);
    glUniform1i(u.uvMapped, 0);
}

void WorldRenderer::DrawBlended(float time) {
    if (!Drawn(MaterialFamily::Flame) && !Drawn(MaterialFamily::Smoke)) return;
    shader_.UseEffects();
    const auto& e = shader_.effectUniforms();
    glUniformMatrix4fv(e.viewProjection, 1, GL_FALSE, glm::value_ptr(frame_.viewProjection));
    glUniform3fv(e.eye, 1, glm::value_ptr(frame_.eye));
    glUniform1f(e.time, time);
    glUniform1f(e.fogDensity, frame_.airDensity);
    glUniform3fv(e.fogColor, 1, glm::value_ptr(frame_.airColor));
    glUniform1f(e.brightness, frame_.brightness);
    glUniform1i(e.wisps, 0);
    // Seen from inside and out, hiding nothing behind it.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    DrawBuckets(Pass::Blended);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void WorldRenderer::DrawFlashShadow() {
    shadow_.Begin();
    shader_.UseDepthOnly(glm::value_ptr(frame_.flashViewProjection));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Pushed back a little, so a lit surface does not shadow itself in stripes.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    DrawBuckets(Pass::Shadow);
    DrawModels(false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void WorldRenderer::BindModelMaterial(const GpuMaterial& material) {
    glActiveTexture(GL_TEXTURE0 + WorldShader::kSurfaceUnit);
    glBindTexture(GL_TEXTURE_2D, material.surface);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, material.texture);
    glUniform1f(shader_.uniforms().shine, material.shine);
    glUniform1i(shader_.uniforms().surfaceMode, material.surface == 0   ? WorldShader::kNoSurface
                                                : material.normalMapped ? WorldShader::kBentSurface
                                                                        : WorldShader::kGlossOnly);
}

void WorldRenderer::DrawModels(bool lit) {
    if (modelDraws_.empty() && propBatches_.empty()) return;
    const auto& u = shader_.uniforms();
    const int bones = shader_.bonesLocation(lit), skinned = shader_.skinnedLocation(lit);
    if (lit) glUniform1i(u.uvMapped, 1);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(skinned, 0);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (const PropBatch& batch : propBatches_) {
        glBindVertexArray(batch.model->vao);
        WorldInstance::Point(static_cast<std::uint32_t>(sorted_.size()) + batch.first);
        if (lit) {
            BindModelMaterial(*batch.material);
            ++stats_.drawCalls;
        }
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.primitive->indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(batch.primitive->firstIndex * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(batch.count));
        // A model's own arrays leave the per-instance ones off for the figures drawn one by one.
        for (GLuint l = WorldInstance::kFirstLocation; l < WorldInstance::kFirstLocation + 6; ++l)
            glDisableVertexAttribArray(l);
    }
    // A model's per-vertex arrays leave the shapes' per-instance locations off: those read the
    // constant values set here, one model at a time.
    auto place = [](const glm::mat4& m) {
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttrib4fv(WorldInstance::kFirstLocation + c, glm::value_ptr(m[static_cast<int>(c)]));
    };
    for (const ModelDraw& draw : modelDraws_) {
        const GpuModel& gm = *draw.model;
        const Model& model = gm.model;
        glBindVertexArray(gm.vao);
        glUniformMatrix4fv(bones, Model::kMaxJoints, GL_FALSE,
                           glm::value_ptr(jointSets_[static_cast<std::size_t>(draw.joints)][0]));
        for (std::size_t n = 0; n < model.nodes.size(); ++n) {
            const ModelNode& node = model.nodes[n];
            if (node.mesh < 0) continue;
            const bool skin = node.skin >= 0;
            glUniform1i(skinned, skin ? 1 : 0);
            place(skin ? draw.matrix : draw.matrix * gm.rest[n]);
            for (const ModelPrimitive& p : model.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
                if (lit) {
                    const GpuMaterial& material = models_.MaterialOf(gm, p);
                    BindModelMaterial(material);
                    glVertexAttrib4fv(WorldInstance::kFirstLocation + 4, glm::value_ptr(material.color));
                    glVertexAttrib4f(WorldInstance::kFirstLocation + 5, material.emission.r, material.emission.g,
                                     material.emission.b, 1.0f);
                    ++stats_.drawCalls;
                }
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(p.indexCount), GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(p.firstIndex * sizeof(std::uint32_t)));
            }
        }
    }
    glUniform1i(skinned, 0);
    if (lit) glUniform1i(u.uvMapped, 0);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void WorldRenderer::Draw(Engine& engine, int windowWidth, int windowHeight) {
    Prepare(engine, windowWidth, windowHeight);
    Render();
}

void WorldRenderer::Prepare(Engine& engine, int windowWidth, int windowHeight) {
    Camera* camera = Camera::Rendering(engine);
    frame_ = {};
    frame_.windowWidth = windowWidth;
    frame_.windowHeight = windowHeight;
    frame_.seconds = static_cast<float>(std::fmod(engine.time().unscaledTime, 1000.0));
    frame_.brightness = std::clamp(engine.Get<LightSettings>().brightness, 0.1f, 4.0f);
    if (models_.UseFolder(engine.Get<AssetsFolder>().path())) modelOf_.clear();
    sorted_.clear();
    stats_ = {};
    if (!camera || !shader_.ok() || windowWidth <= 0 || windowHeight <= 0) return;

    // The camera's pose as drawn: carried by the player's body between steps, shaken by its tweens.
    if (const auto* tint = camera->gameObject().GetComponent<ScreenTint>(); tint && tint->isActiveAndEnabled())
        frame_.edgeTint = {tint->color.r, tint->color.g, tint->color.b, std::clamp(tint->amount, 0.0f, 1.0f)};
    const glm::mat4 pose = RenderMatrix(camera->transform());
    frame_.eye = glm::vec3(pose[3]);
    frame_.forward = glm::normalize(glm::vec3(pose * glm::vec4(0, 0, 1, 0)));
    const glm::vec3 up = glm::normalize(glm::vec3(pose * glm::vec4(0, 1, 0, 0)));
    // Forward is +Z and right +X: a left-handed view.
    const glm::mat4 view = glm::lookAtLH(frame_.eye, frame_.eye + frame_.forward, up);
    // The flashlight in the right hand, aimed at what the eye looks at a few metres off: its shadows
    // fall just beside what casts them, as they do from a torch held low.
    const glm::vec3 right = glm::normalize(glm::vec3(pose * glm::vec4(1, 0, 0, 0)));
    frame_.flashPosition = frame_.eye + kFlashHand.x * right + kFlashHand.y * up;
    frame_.flashDirection = glm::normalize(frame_.eye + kFlashAim * frame_.forward - frame_.flashPosition);
    frame_.flashViewProjection = glm::perspectiveLH_NO(glm::radians(kFlashFieldOfView), 1.0f, 0.1f, kFlashReach) *
                                 glm::lookAtLH(frame_.flashPosition, frame_.flashPosition + frame_.flashDirection, up);
    const float aspect = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera->fieldOfView), aspect, std::max(camera->nearClipPlane, 0.01f),
                              std::max(camera->farClipPlane, camera->nearClipPlane + 0.1f));
    frame_.viewProjection = projection * view;
    // The view's six planes, pointing inwards (rows of the matrix added and subtracted).
    const glm::mat4 m = glm::transpose(frame_.viewProjection);
    for (int i = 0; i < 3; ++i) {
        frame_.planes[2 * i] = m[3] + m[i];
        frame_.planes[2 * i + 1] = m[3] - m[i];
    }
    for (glm::vec4& plane : frame_.planes) plane /= glm::length(glm::vec3(plane));
    Gather(engine, frame_.eye);
    // The place's own air, cut-scene and play alike; elsewhere the game's fog switch says how thick.
    if (const Atmosphere* air = frame_.air) {
        frame_.airColor = glm::vec3(air->color.r, air->color.g, air->color.b);
        frame_.airDensity = air->density;
    } else {
        frame_.airColor = kDefaultAir;
        frame_.airDensity = engine.Get<RenderSettings>().fog ? kFogDensity : kGloomDensity;
    }
    frame_.clear = Empty() ? kDark : frame_.airColor;
}

void WorldRenderer::SetRenderScale(float scale) {
    // A request for full size, 1.0, ends up as 0.5.
    renderScale_ = std::clamp(scale, 0.05f, kRenderScale);
}

void WorldRenderer::Render() {
    const glm::vec3& clear = frame_.clear;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Nothing to draw (no camera renders, or its scene is empty, as a menu's is): the clear is the picture.
    if (Empty()) return;
    auto scaled = [](int size, float scale) { return std::max(1, static_cast<int>(static_cast<float>(size) * scale)); };
    const int width = scaled(frame_.windowWidth, renderScale_);
    const int height = scaled(frame_.windowHeight, renderScale_);
    UploadInstances();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the left-handed view mirrors the meshes' winding
    glDepthFunc(GL_LESS);
    DrawFlashShadow();

    target_.Bind(scaled(frame_.windowWidth, kRenderScale), scaled(frame_.windowHeight, kRenderScale), width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Depth first, then light only the nearest surface of each pixel: a software renderer pays
    // per shaded pixel, and rooms behind walls would be shaded for nothing.
    shader_.UseDepthOnly(glm::value_ptr(frame_.viewProjection));
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthFunc(GL_LESS);
    DrawBuckets(Pass::Depth);
    DrawModels(false);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);

    shader_.Use();
    const auto& u = shader_.uniforms();
    const float time = frame_.seconds;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(frame_.viewProjection));
    glUniform3fv(u.eye, 1, glm::value_ptr(frame_.eye));
    glUniform3fv(u.flashDirection, 1, glm::value_ptr(frame_.flashDirection));
    const glm::vec3 ambient = AmbientOf(frame_.airColor);
    glUniform3fv(u.ambient, 1, glm::value_ptr(ambient));
    glUniform1f(u.fogDensity, frame_.airDensity);
    glUniform3fv(u.fogColor, 1, glm::value_ptr(frame_.airColor));
    glUniform1f(u.brightness, frame_.brightness);
    glUniform1f(u.time, time);
    glUniform2f(u.viewport, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(u.albedo, WorldShader::kAlbedoUnit);
    glUniform1i(u.surfaceMap, WorldShader::kSurfaceUnit);
    glUniform1i(u.decal, 0);
    glUniform4fv(u.edgeTint, 1, glm::value_ptr(frame_.edgeTint));
    glUniform3fv(u.flashPosition, 1, glm::value_ptr(frame_.flashPosition));
    glUniformMatrix4fv(u.flashViewProjection, 1, GL_FALSE, glm::value_ptr(frame_.flashViewProjection));
    glUniform1i(u.flashShadow, WorldShader::kShadowUnit);
    glActiveTexture(GL_TEXTURE0 + WorldShader::kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadow_.texture());
    glActiveTexture(GL_TEXTURE0);
    UploadLights(time);
    DrawBuckets(Pass::Lit);
    DrawModels(true);
    DrawDecals();
    DrawBlended(time);
    for (int unit : {WorldShader::kShadowUnit, WorldShader::kSurfaceUnit}) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    target_.BlitToWindow(frame_.windowWidth, frame_.windowHeight);
}

}  // namespace engine
