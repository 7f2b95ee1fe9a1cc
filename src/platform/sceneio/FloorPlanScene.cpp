#include "platform/sceneio/FloorPlanScene.h"

#include "platform/core/FileReader.h"
#include "platform/reflect/ReadContext.h"
#include "platform/sceneio/FloorPlan.h"

namespace engine {
namespace {

using nlohmann::json;

json Vec(const glm::vec3& v) {
    return json::array({v.x, v.y, v.z});
}
json Rgba(const Color& c) {
    return json::array({c.r, c.g, c.b, c.a});
}

bool SafeRelative(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

}  // namespace

json FloorPlanScene::Geometry(const FloorPlan& plan) {
    json children = json::array();
    for (const FloorPlan::Block& b : plan.blocks) {
        json shape = {{"type", "Shape"},        {"kind", "box"},          {"size", Vec(b.size)},
                      {"color", Rgba(b.color)}, {"material", b.material}, {"solid", b.solid}};
        if (b.emission.r > 0.0f || b.emission.g > 0.0f || b.emission.b > 0.0f) shape["emission"] = Rgba(b.emission);
        json components = json::array({shape});
        json transform = {{"position", Vec(b.centre)}};
        if (b.rotation != glm::vec3(0.0f)) transform["rotation"] = Vec(b.rotation);
        children.push_back({{"name", b.part}, {"transform", transform}, {"components", components}});
    }
    return {{"name", "Geometry"}, {"children", children}};
}

json FloorPlanScene::Expand(const json& object, const std::filesystem::path& levelsDir, ReadContext& ctx) {
    auto scope = ctx.Enter(kKey);
    const json& value = object[kKey];
    if (!value.is_string() || !SafeRelative(value.get<std::string>()))
        ctx.Fail("expected a level file's name under levels/ (a relative path without '..')");
    const auto path = levelsDir / value.get<std::string>();
    const Result<std::optional<std::string>> text = FileReader::ReadIfPresent(path, FileReader::kSceneLimit);
    if (!text) ctx.Fail(text.error());
    if (!*text) ctx.Fail("level file '" + path.string() + "' not found");

    FloorPlan plan;
    std::string error;
    if (!FloorPlan::Parse(path.string(), **text, plan, error)) throw LoadError(error);

    json out = object;
    out.erase(kKey);
    json children = json::array({Geometry(plan)});
    for (const json& o : plan.placed) children.push_back(o);
    for (const json& o : plan.objects) children.push_back(o);
    if (object.contains("children")) {
        auto c = ctx.Enter("children");
        if (!object["children"].is_array()) ctx.Fail("expected a list of objects");
        for (std::size_t i = 0; i < object["children"].size(); ++i) {
            auto at = ctx.Enter(i);
            json child = object["children"][i];
            if (!child.is_object()) ctx.Fail("expected an object record");
            try {
                if (!plan.Place(child, error)) ctx.Fail(error);
            } catch (const json::exception& e) {
                ctx.Fail(e.what());
            }
            children.push_back(std::move(child));
        }
    }
    out["children"] = std::move(children);
    return out;
}

}  // namespace engine
