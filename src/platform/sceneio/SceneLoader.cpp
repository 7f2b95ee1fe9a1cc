#include "platform/sceneio/SceneLoader.h"

#include <optional>

#include "platform/core/FileReader.h"
#include "platform/core/ObjectResolver.h"
#include "platform/core/Scene.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/sceneio/JsonDocument.h"
#include "platform/sceneio/FloorPlanScene.h"

namespace engine {
namespace {

using nlohmann::json;

std::filesystem::path& AssetsDirStorage() {
    static std::filesystem::path dir = HH_SOURCE_ASSETS;
    return dir;
}

constexpr int kMaxTemplateDepth = 8;

void CheckKeys(const json& j, std::initializer_list<std::string_view> allowed, ReadContext& ctx,
               std::string_view what) {
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (auto a : allowed) known = known || key == a;
        if (!known) {
            auto scope = ctx.Enter(key);
            ctx.Fail("unknown field '" + key + "' of " + std::string(what));
        }
    }
}

// The instance's keys win; components of a type the template has merge field by field.
json Merge(const json& base, const json& over) {
    json out = base;
    for (const auto& [key, value] : over.items()) {
        if (key == "use") continue;
        if ((key == "transform" || key == "rect") && out.contains(key) && value.is_object()) {
            for (const auto& [k, v] : value.items()) out[key][k] = v;
        } else if (key == "components" && out.contains(key) && value.is_array()) {
            json merged = out[key];
            std::vector<bool> used(merged.size(), false);
            for (const auto& comp : value) {
                bool done = false;
                for (std::size_t i = 0; i < merged.size() && !done && comp.is_object(); ++i) {
                    if (used[i] || !merged[i].is_object() || merged[i].value("type", "") != comp.value("type", ""))
                        continue;
                    for (const auto& [k, v] : comp.items()) merged[i][k] = v;
                    used[i] = done = true;
                }
                if (!done) merged.push_back(comp);
            }
            out[key] = merged;
        } else if (key == "children" && out.contains(key) && value.is_array()) {
            for (const auto& child : value) out[key].push_back(child);
        } else {
            out[key] = value;
        }
    }
    return out;
}

json Expand(const json& object, const json& templates, ReadContext& ctx, int depth) {
    if (!object.is_object()) FailExpected(ctx, "an object record", object);
    json out = object;
    if (object.contains("use")) {
        auto scope = ctx.Enter("use");
        const json& use = object["use"];
        if (!use.is_string()) FailExpected(ctx, "a template name", use);
        const std::string name = use.get<std::string>();
        if (!templates.contains(name)) ctx.Fail("unknown template '" + name + "'");
        if (depth >= kMaxTemplateDepth) ctx.Fail("templates nest too deep (a template uses itself?)");
        out = Merge(Expand(templates[name], templates, ctx, depth + 1), object);
    }
    if (out.contains(FloorPlanScene::kKey)) out = FloorPlanScene::Expand(out, AssetsDirStorage() / "levels", ctx);
    if (out.contains("children")) {
        auto scope = ctx.Enter("children");
        json& children = out["children"];
        if (!children.is_array()) FailExpected(ctx, "a list of objects", children);
        for (std::size_t i = 0; i < children.size(); ++i) {
            auto child = ctx.Enter(i);
            children[i] = Expand(children[i], templates, ctx, depth);
        }
    }
    return out;
}

void ReadTransform(Transform& t, const json& j, ReadContext& ctx) {
    if (!j.is_object()) FailExpected(ctx, "a transform record", j);
    CheckKeys(j, {"position", "rotation", "scale"}, ctx, "transform");
    if (j.contains("position")) {
        auto s = ctx.Enter("position");
        ReadValue(t.localPosition, j["position"], ctx);
    }
    if (j.contains("rotation")) {
        auto s = ctx.Enter("rotation");
        ReadValue(t.localRotation, j["rotation"], ctx);
    }
    if (j.contains("scale")) {
        auto s = ctx.Enter("scale");
        ReadValue(t.localScale, j["scale"], ctx);
    }
}

void AddComponent(GameObject& object, const TypeDescriptor& type, const json& fields, ReadContext& ctx) {
    Component* c = object.AddComponent(type.create(), &type);
    for (const auto& [key, value] : fields.items()) {
        if (key == "type") continue;
        auto scope = ctx.Enter(key);
        if (key == "enabled") {
            bool enabled = true;
            ReadValue(enabled, value, ctx);
            c->SetEnabled(enabled);
            continue;
        }
        const FieldInfo* field = type.FindField(key);
        if (!field) ctx.Fail("unknown field '" + key + "' of " + type.name);
        field->read(static_cast<Component*>(c), value, ctx);
    }
}

void BuildObject(const json& j, Scene& scene, GameObject* parent, ReadContext& ctx) {
    CheckKeys(j, {"name", "tag", "active", "transform", "rect", "components", "children"}, ctx, "an object");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get_ref<const std::string&>().empty()) {
        auto scope = ctx.Enter("name");
        ctx.Fail("expected the object's name (a non-empty text)");
    }
    GameObject* object = scene.CreateObject(j["name"].get<std::string>(), parent);
    if (j.contains("tag")) {
        auto s = ctx.Enter("tag");
        ReadValue(object->tag, j["tag"], ctx);
    }
    if (j.contains("active")) {
        auto s = ctx.Enter("active");
        bool active = true;
        ReadValue(active, j["active"], ctx);
        object->SetActive(active);
    }
    if (j.contains("transform")) {
        auto s = ctx.Enter("transform");
        ReadTransform(object->transform(), j["transform"], ctx);
    }
    if (j.contains("rect")) {
        auto s = ctx.Enter("rect");
        const TypeDescriptor* rect = TypeRegistry::Find("RectTransform");
        if (!rect) ctx.Fail("layout rectangles need the RectTransform type, which is not registered");
        if (!j["rect"].is_object()) FailExpected(ctx, "a rect record", j["rect"]);
        AddComponent(*object, *rect, j["rect"], ctx);
    }
    if (j.contains("components")) {
        auto s = ctx.Enter("components");
        const json& list = j["components"];
        if (!list.is_array()) FailExpected(ctx, "a list of components", list);
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto c = ctx.Enter(i);
            const json& entry = list[i];
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                FailExpected(ctx, "a component record with a \"type\"", entry);
            const std::string typeName = entry["type"].get<std::string>();
            const TypeDescriptor* type = TypeRegistry::Find(typeName);
            if (!type || !type->create) {
                auto t = ctx.Enter("type");
                ctx.Fail("unknown component type '" + typeName + "'");
            }
            AddComponent(*object, *type, entry, ctx);
        }
    }
    if (j.contains("children")) {
        auto s = ctx.Enter("children");
        const json& children = j["children"];
        for (std::size_t i = 0; i < children.size(); ++i) {
            auto c = ctx.Enter(i);
            BuildObject(children[i], scene, object, ctx);
        }
    }
}

}  // namespace

void SceneLoader::SetAssetsDir(std::filesystem::path dir) {
    AssetsDirStorage() = std::move(dir);
}
const std::filesystem::path& SceneLoader::AssetsDir() {
    return AssetsDirStorage();
}

bool SceneLoader::Parse(std::string_view sceneName, SceneData& out, std::string& error) {
    const auto path = AssetsDir() / "scenes" / (std::string(sceneName) + ".json");
    const Result<std::optional<std::string>> text = FileReader::ReadIfPresent(path, FileReader::kSceneLimit);
    if (!text) {
        error = text.error();
        return false;
    }
    if (!*text) {
        error = path.string() + ": scene '" + std::string(sceneName) + "' not found";
        return false;
    }
    return ParseText(sceneName, path.string(), **text, out, error);
}

bool SceneLoader::ParseText(std::string_view sceneName, std::string fileLabel, std::string_view text, SceneData& out,
                            std::string& error) {
    ReadContext ctx(fileLabel, nullptr);
    try {
        Result<json> parsed = JsonDocument::Parse(text, fileLabel);
        if (!parsed) {
            error = parsed.error();
            return false;
        }
        json root = std::move(*parsed);
        if (!root.is_object()) FailExpected(ctx, "a scene record { \"scene\", \"templates\", \"objects\" }", root);
        CheckKeys(root, {"scene", "templates", "objects"}, ctx, "a scene");
        if (root.contains("scene")) {
            auto s = ctx.Enter("scene");
            if (!root["scene"].is_string() || root["scene"].get<std::string>() != sceneName)
                ctx.Fail("expected the scene's own name \"" + std::string(sceneName) + "\"");
        }
        json templates = root.value("templates", json::object());
        if (!templates.is_object()) {
            auto s = ctx.Enter("templates");
            FailExpected(ctx, "a record of named templates", templates);
        }
        auto s = ctx.Enter("objects");
        json objects = root.value("objects", json::array());
        if (!objects.is_array()) FailExpected(ctx, "a list of objects", objects);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            auto o = ctx.Enter(i);
            objects[i] = Expand(objects[i], templates, ctx, 0);
        }
        out.name = sceneName;
        out.file = std::move(fileLabel);
        out.objects = std::move(objects);
        return true;
    } catch (const LoadError& e) {
        error = e.what();
        return false;
    } catch (const json::exception& e) {
        error = ctx.file() + ": " + e.what();
        return false;
    }
}

bool SceneLoader::Build(const SceneData& data, Scene& scene, std::string& error) {
    ReadContext ctx(data.file,
                    [&scene](std::string_view path) { return ObjectResolver::Resolve({&scene}, path); });
    try {
        auto s = ctx.Enter("objects");
        for (std::size_t i = 0; i < data.objects.size(); ++i) {
            auto o = ctx.Enter(i);
            BuildObject(data.objects[i], scene, nullptr, ctx);
        }
        ctx.RunDeferred();
        return true;
    } catch (const LoadError& e) {
        error = e.what();
        return false;
    } catch (const json::exception& e) {
        error = ctx.file() + ": " + e.what();
        return false;
    }
}

}  // namespace engine
