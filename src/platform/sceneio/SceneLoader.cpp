/*
 * Turns scene JSON into live objects in two stages. Parsing checks the root record, applies
 * templates and level files, and yields a SceneData that refers to no live object. Build then
 * walks that data depth first, creating each object, its components and its children, and runs the
 * deferred work once the whole tree exists. Helpers report mistakes by throwing through
 * ReadContext, whose nested scopes form the path in the message, and the public functions turn the
 * exception into a Failure.
 */
#include "platform/sceneio/SceneLoader.h"

#include <optional>

#include "platform/core/FileReader.h"
#include "platform/core/JsonDocument.h"
#include "platform/core/ObjectResolver.h"
#include "platform/core/Scene.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/sceneio/FloorPlanScene.h"
#include "platform/sceneio/TemplateExpander.h"

namespace engine {
namespace {

using nlohmann::json;

// A misspelt key fails instead of being ignored: "positon" in a transform gives "unknown field
// 'positon' of transform", with the key itself at the end of the path.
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

// A field that is not written keeps the value the transform already has.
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

// The component is attached before its fields are read. The fields come in the JSON object's
// sorted key order, not the order in the file, so no field's reader may count on another having
// run first.
void AddComponent(GameObject& object, const TypeDescriptor& type, const json& fields, ReadContext& ctx) {
    Component* c = object.AddComponent(type.create(), &type);
    for (const auto& [key, value] : fields.items()) {
        if (key == "type") continue;
        auto scope = ctx.Enter(key);
        // Handled ahead of the type's own fields, because it sets the component's state through
        // SetEnabled; a registered field of this name would not be reached.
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

// unbuilt: the objects whose floor plan was left out of this load.
void BuildObject(const json& j, Scene& scene, GameObject* parent, ReadContext& ctx, std::vector<GameObject*>& unbuilt) {
    // The floor-plan key is still allowed here, because an object whose plan was left out of the
    // load keeps it.
    CheckKeys(j, {"name", "tag", "active", "transform", "rect", "components", "children", FloorPlanScene::kKey}, ctx,
              "an object");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get_ref<const std::string&>().empty()) {
        auto scope = ctx.Enter("name");
        ctx.Fail("expected the object's name (a non-empty text)");
    }
    GameObject* object = scene.CreateObject(j["name"].get<std::string>(), parent);
    // Expansion erases the key from an object whose level was built, so finding it here means the
    // level is absent. Build's resolver relies on this list.
    if (j.contains(FloorPlanScene::kKey)) unbuilt.push_back(object);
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
    // A short form for one RectTransform, added before the listed components. The type is looked
    // up by name, so this code does not depend on its class.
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
            // A type can be registered without a create function; it cannot be made from a scene,
            // so it is reported as unknown too.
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
            // The index counts children in the expanded scene, which is the form of path the
            // origins are recorded under.
            auto c = ctx.Enter(i);
            BuildObject(children[i], scene, object, ctx, unbuilt);
        }
    }
}

// Whether the path names something under one of these objects.
bool Inside(const std::vector<GameObject*>& objects, std::string_view path) {
    for (const GameObject* object : objects) {
        // The slash keeps whole names apart: for an object at "Ward", the path "Ward/Bed" is
        // inside, while "Ward2/Bed" and "Ward" itself are not.
        const std::string prefix = object->Path() + "/";
        if (path.starts_with(prefix)) return true;
    }
    return false;
}

}  // namespace

Result<SceneData> SceneLoader::Parse(const std::filesystem::path& assets, std::string_view sceneName,
                                     const FloorPlanChoice& plans) {
    const auto path = assets / "scenes" / (std::string(sceneName) + ".json");
    const Result<std::optional<std::string>> text = FileReader::ReadIfPresent(path, FileReader::kSceneLimit);
    if (!text) return Failure{text.error()};
    if (!*text) return Failure{path.string() + ": scene '" + std::string(sceneName) + "' not found"};
    return ParseText(assets, sceneName, path.string(), **text, plans);
}

// fileLabel serves only for messages, so the text need not come from a file.
Result<SceneData> SceneLoader::ParseText(const std::filesystem::path& assets, std::string_view sceneName,
                                         std::string fileLabel, std::string_view text, const FloorPlanChoice& plans) {
    Result<json> parsed = JsonDocument::Parse(text, fileLabel);
    if (!parsed) return Failure{parsed.error()};
    json& root = *parsed;
    // No objects exist at this stage, so the context gets no resolver.
    ReadContext ctx(fileLabel, nullptr);
    try {
        if (!root.is_object()) FailExpected(ctx, "a scene record { \"scene\", \"templates\", \"objects\" }", root);
        CheckKeys(root, {"scene", "templates", "objects"}, ctx, "a scene");
        // The name inside the file is optional, but when written it must equal the one asked for,
        // which catches a scene copied under a new file name and left unedited.
        if (root.contains("scene")) {
            auto s = ctx.Enter("scene");
            if (!root["scene"].is_string() || root["scene"].get<std::string>() != sceneName)
                ctx.Fail("expected the scene's own name \"" + std::string(sceneName) + "\"");
        }
        // Moved out of root rather than copied; a missing section becomes an empty record, so the
        // expander gets the same shape either way.
        const json templates = root.contains("templates") ? std::move(root["templates"]) : json::object();
        if (!templates.is_object()) {
            auto s = ctx.Enter("templates");
            FailExpected(ctx, "a record of named templates", templates);
        }
        SceneData out;
        out.objects = root.contains("objects") ? std::move(root["objects"]) : json::array();
        if (!out.objects.is_array()) {
            auto s = ctx.Enter("objects");
            FailExpected(ctx, "a list of objects", out.objects);
        }
        // Expands the objects in place and records where each part came from in out.origins, so
        // both travel together in the SceneData. Build needs the two to match.
        TemplateExpander(templates, fileLabel, assets / "levels", out.origins, plans).ExpandObjects(out.objects);
        out.name = sceneName;
        out.assets = assets;
        // Moved only now, because the expander above still needed the label.
        out.file = std::move(fileLabel);
        return out;
    } catch (const LoadError& e) {
        return Failure{e.what()};
    }
}

Result<> SceneLoader::Build(const SceneData& data, Scene& scene) {
    // Declared before the context because its resolver holds a reference to this list, which fills
    // up as objects are built.
    std::vector<GameObject*> unbuilt;
    ReadContext ctx(data.file, [&scene, &unbuilt](std::string_view path) -> Result<GameObject*> {
        Result<GameObject*> found = ObjectResolver::Resolve({&scene}, path);
        // The real lookup goes first, so an object that exists is found even under an unbuilt one.
        // If "Level2" was left out, "Level2/Door" reads as empty, while an unknown path elsewhere
        // stays an error.
        if (found || !Inside(unbuilt, path)) return found;
        return static_cast<GameObject*>(nullptr);  // a part of a level this load left out
    });
    ctx.SetAssets(data.assets);
    // Turns a path of the expanded scene into the template or level-file line a person can edit.
    ctx.SetFailureText([&data](const std::string& where, std::string_view what) {
        return data.origins.Describe(data.file, where, what);
    });
    try {
        auto s = ctx.Enter("objects");
        for (std::size_t i = 0; i < data.objects.size(); ++i) {
            auto o = ctx.Enter(i);
            BuildObject(data.objects[i], scene, nullptr, ctx, unbuilt);
        }
        // Has to follow the whole walk: a reference may point to an object written later, and the
        // unbuilt list is complete only now. On failure, the objects made so far remain in the
        // scene, as nothing here removes them.
        ctx.RunDeferred();
        return {};
    } catch (const LoadError& e) {
        return Failure{e.what()};
    } catch (const json::exception& e) {
        // Every value is checked before it is read; this stays a clear error should one slip through.
        return Failure{data.file + ": " + e.what()};
    }
}

}  // namespace engine
