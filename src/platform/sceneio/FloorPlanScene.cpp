/*
 * Replaces an object's level-file key with children built from that file, written in the same JSON
 * form as any scene object, so later building treats them alike. Expand drives it: the file is
 * read, parsed into a FloorPlan, then its boxes, placed objects and own objects become children in
 * that fixed order, each with a source string at the same index. The object's own children come
 * last and get no source. Mistakes in the scene go through ReadContext, while a mistake in the
 * level text is thrown with the message the parser gave.
 */
#include "platform/sceneio/FloorPlanScene.h"

#include <glm/common.hpp>
#include <limits>

#include "platform/core/FileReader.h"
#include "platform/reflect/ReadContext.h"
#include "platform/sceneio/FloorPlan.h"
#include "platform/sceneio/SceneOrigins.h"

namespace engine {
namespace {

using nlohmann::json;

json Vec(const glm::vec3& v) {
    return json(json::array_t{json(v.x), json(v.y), json(v.z)});
}
json Rgba(const Color& c) {
    return json(json::array_t{json(c.r), json(c.g), json(c.b), json(c.a)});
}

// Judges the text alone, without looking at the disk. "hospital/01-ward.level" passes and
// "../x.level" does not; "a..b" passes, because only a whole path part equal to ".." is refused.
bool SafeRelative(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

struct LevelText {
    std::filesystem::path path;
    std::string text;
};

// The scope puts the key into the path of each failure. The steps rely on Fail not returning: the
// name is read as a string and the optional text is dereferenced straight after the checks.
LevelText ReadLevelFile(const json& name, const std::filesystem::path& levelsDir, ReadContext& ctx) {
    auto scope = ctx.Enter(FloorPlanScene::kKey);
    if (!name.is_string() || !SafeRelative(name.get<std::string>()))
        ctx.Fail("expected a level file's name under levels/ (a relative path without '..')");
    LevelText out{levelsDir / name.get<std::string>(), {}};
    // A failed read and an absent file arrive differently: an error in the Result, or a Result
    // that holds no text.
    Result<std::optional<std::string>> text = FileReader::ReadIfPresent(out.path, FileReader::kSceneLimit);
    if (!text) ctx.Fail(text.error());
    if (!*text) ctx.Fail("level file '" + out.path.string() + "' not found");
    out.text = std::move(**text);
    return out;
}

// The level's air over the whole of its geometry, so the renderer knows which place the eye is in.
json Air(const FloorPlan& plan) {
    // The bounds start inside out so that the first block sets both. Blocks along one axis at
    // centre 0 size 2 and centre 5 size 4 give low -1 and high 7, hence size 8 and position 3.
    glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const FloorPlan::Block& b : plan.blocks) {
        low = glm::min(low, b.centre - 0.5f * b.size);
        high = glm::max(high, b.centre + 0.5f * b.size);
    }
    json::object_t air;
    air.emplace("type", "Atmosphere");
    air.emplace("color", Rgba(*plan.air));
    air.emplace("size", Vec(high - low));
    json::object_t transform;
    transform.emplace("position", Vec(0.5f * (low + high)));
    json::object_t object;
    object.emplace("name", "Air");
    object.emplace("transform", std::move(transform));
    object.emplace("components", json::array_t{json(std::move(air))});
    return object;
}

}  // namespace

// Built in place: thousands of boxes across a scene's levels, and nested initialiser lists copy
// every record they hold.
json FloorPlanScene::Geometry(const FloorPlan& plan) {
    json::array_t children;
    children.reserve(plan.blocks.size());
    for (const FloorPlan::Block& b : plan.blocks) {
        json::object_t shape;
        shape.emplace("type", "Shape");
        shape.emplace("kind", b.shape);
        shape.emplace("size", Vec(b.size));
        shape.emplace("color", Rgba(b.color));
        shape.emplace("material", b.material);
        shape.emplace("solid", b.solid);
        // Written only when a channel is above zero; otherwise the field is absent and the
        // component keeps its default.
        if (b.emission.r > 0.0f || b.emission.g > 0.0f || b.emission.b > 0.0f)
            shape.emplace("emission", Rgba(b.emission));
        json::object_t transform;
        transform.emplace("position", Vec(b.centre));
        if (b.rotation != glm::vec3(0.0f)) transform.emplace("rotation", Vec(b.rotation));
        json::object_t child;
        child.emplace("name", b.part);
        child.emplace("transform", std::move(transform));
        json::array_t components;
        components.emplace_back(std::move(shape));
        child.emplace("components", std::move(components));
        children.emplace_back(std::move(child));
    }
    // Both conditions are needed: Air dereferences the colour, and with no blocks its inverted
    // bounds would give an infinite negative size.
    if (plan.air && !plan.blocks.empty()) children.emplace_back(Air(plan));
    json::object_t geometry;
    geometry.emplace("name", "Geometry");
    geometry.emplace("children", std::move(children));
    return geometry;
}

// The key must be present in object, since operator[] on a const JSON object does not check for
// it.
FloorPlanScene::Expanded FloorPlanScene::Expand(const json& object, const std::filesystem::path& levelsDir,
                                                ReadContext& ctx, SceneOrigins& origins) {
    LevelText file = ReadLevelFile(object[kKey], levelsDir, ctx);
    Result<FloorPlan> parsed = FloorPlan::Parse(file.path.string(), file.text);
    // The level file's own message, whole: the scene's reading stops at it.
    if (!parsed) throw LoadError(parsed.error());
    FloorPlan& plan = *parsed;
    std::string error;

    Expanded out{object, {}};
    // BuildObject takes an object that still has this key for one whose plan was left out, so a
    // built one must lose it.
    out.object.erase(kKey);
    // The text moves away here, so this has to follow Parse. The index it returns is needed for
    // every source below.
    const std::size_t level = origins.AddLevel(
        LevelSource(file.path.string(), std::move(file.text), plan.objectsOffset, plan.objectsLine, plan.placedLines));
    json children = json::array({Geometry(plan)});
    out.sources.push_back(SceneOrigins::LevelPath(level, "/geometry"));
    // k is also the index LevelSource uses to look up the legend line, so the order of placed must
    // stay as parsed.
    for (std::size_t k = 0; k < plan.placed.size(); ++k) {
        children.push_back(std::move(plan.placed[k]));
        out.sources.push_back(SceneOrigins::LevelPath(level, "/placed/" + std::to_string(k)));
    }
    for (std::size_t k = 0; k < plan.objects.size(); ++k) {
        children.push_back(std::move(plan.objects[k]));
        out.sources.push_back(SceneOrigins::LevelPath(level, "/objects/" + std::to_string(k)));
    }
    if (object.contains("children")) {
        auto c = ctx.Enter("children");
        if (!object["children"].is_array()) ctx.Fail("expected a list of objects");
        for (std::size_t i = 0; i < object["children"].size(); ++i) {
            // Failures name the child's index as written. With one geometry, two placed and three
            // level objects, own child 0 ends up as child 6.
            auto at = ctx.Enter(i);
            json child = object["children"][i];
            if (!child.is_object()) ctx.Fail("expected an object record");
            try {
                // Place works on the copy because object is const; a JSON type error inside it is
                // turned into a failure with the child's path.
                if (!plan.Place(child, error)) ctx.Fail(error);
            } catch (const json::exception& e) {
                ctx.Fail(e.what());
            }
            children.push_back(std::move(child));
        }
    }
    out.object["children"] = std::move(children);
    return out;
}

}  // namespace engine
