/*
 * Expands a scene's JSON in place, replacing each object that has a "use" key with a merged copy
 * of its template. Expand handles one object in a fixed order: its floor plan, then its template,
 * then its children. It recurses through ExpandChildren, and through itself for templates that use
 * templates. Each step carries a Place, which pairs the path in the result with the path in the
 * source, so failures and recorded origins point at written text. The object and copied-size
 * totals live in members and add up over the expander's lifetime, while the two depths travel as
 * arguments.
 */
#include "platform/sceneio/TemplateExpander.h"

#include <vector>

#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/sceneio/FloorPlanScene.h"

namespace engine {
namespace {

using nlohmann::json;

std::string Found(const json& value) {
    return ", found " + std::string(JsonKindName(value));
}

// A component entry's type, empty when it has none that could match.
std::string_view TypeOf(const json& component) {
    if (!component.is_object()) return {};
    const auto type = component.find("type");
    // The view points into the component's own string, so it holds only while that component is
    // unchanged. get_ref matters here: get would return a temporary and leave the view dangling.
    return type != component.end() && type->is_string() ? std::string_view(type->get_ref<const std::string&>())
                                                        : std::string_view();
}

std::string Child(const std::string& path, std::string_view key) {
    return path + "/" + std::string(key);
}
std::string Child(const std::string& path, std::size_t index) {
    return path + "/" + std::to_string(index);
}

}  // namespace

// Throws in every case, so callers use a value right after their check without a return in
// between.
void TemplateExpander::Fail(const std::string& source, std::string_view what) const {
    throw LoadError(origins_.At(file_, source, what));
}

// The empty Place makes the first object's path "/objects/0" both in the result and in the source.
void TemplateExpander::ExpandObjects(json& objects) {
    ExpandChildren(objects, 0, Place{}, "objects", {}, 0, 0);
}

// Result paths use the real index i, source paths count from `from`. With from = 3 and two
// generated entries, list[3] and list[4] take generated[0] and generated[1], and list[5] is the
// owner's own "children/0".
void TemplateExpander::ExpandChildren(json& list, std::size_t from, const Place& owner, std::string_view key,
                                      const Sources& generated, int templateDepth, int objectDepth) {
    const std::string expanded = Child(owner.expanded, key);
    for (std::size_t i = from; i < list.size(); ++i) {
        const std::size_t written = i - from;
        const std::string source = written < generated.size()
                                       ? generated[written]
                                       : Child(Child(owner.source, key), written - generated.size());
        Expand(list[i], Place{Child(expanded, i), source, owner.useSite}, templateDepth, objectDepth);
    }
}

// Replaces the whole node, so iterators or references into it taken earlier are no longer valid
// afterwards.
TemplateExpander::Sources TemplateExpander::ApplyFloorPlan(json& node, const Place& at) {
    ReadContext ctx(file_, nullptr);
    // The reader's paths start at this object.
    ctx.SetFailureText(
        [&](const std::string& where, std::string_view what) { return origins_.At(file_, at.source + where, what); });
    FloorPlanScene::Expanded expanded = FloorPlanScene::Expand(node, levelsDir_, ctx, origins_);
    node = std::move(expanded.object);
    return std::move(expanded.sources);
}

bool TemplateExpander::Chosen(const json& node) const {
    // A missing or non-boolean "active" counts as active, and checking the type first keeps get
    // from throwing on such input.
    const auto name = node.find("name");
    const auto active = node.find("active");
    const bool startsActive = active == node.end() || !active->is_boolean() || active->get<bool>();
    return choice_.Builds(name != node.end() && name->is_string() ? name->get_ref<const std::string&>() : "",
                          startsActive);
}

void TemplateExpander::Expand(json& node, const Place& at, int templateDepth, int objectDepth) {
    if (!node.is_object()) Fail(at.source, "expected an object record" + Found(node));
    // The depth starts at 0, so levels 0 to 47 pass and the next one fails.
    if (objectDepth >= kMaxObjectDepth)
        Fail(at.source, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    Sources generated;
    if (node.contains(FloorPlanScene::kKey)) {
        if (Chosen(node))
            generated = ApplyFloorPlan(node, at);
        else
            node.erase("children");  // they stand on the plan's marks: the object stays empty, its plan named
    }
    // Looked up only after the floor plan step, which may have replaced the node.
    if (const auto use = node.find("use"); use != node.end()) {
        // Must come before the name is read below: it fails on a "use" that is not a string or
        // names no template.
        json base = CopyOfTemplate(*use, at, templateDepth);
        // The template's own objects, then what this object says over them.
        const std::string name = use->get<std::string>();
        // Inside the template, source paths start at its definition. The use site stays that of
        // the outermost object when templates nest, since that is set only while still empty.
        Expand(base, Place{at.expanded, "/templates/" + name, at.useSite.empty() ? at.source : at.useSite},
               templateDepth + 1, objectDepth);
        // The base is already fully expanded, so only the children added by this object still need
        // expanding. They keep the current templateDepth because they are written outside the
        // template.
        MergeInto(base, node, at, generated, templateDepth, objectDepth);
        node = std::move(base);
        return;
    }
    // An object with "use" returned above and was counted while its base expanded, so each
    // resulting object counts once.
    if (++objects_ > kMaxObjects)
        Fail(at.source, "the scene expands to more than " + std::to_string(kMaxObjects) + " objects");
    origins_.Record(at.expanded, at.source, at.useSite);
    if (const auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) Fail(Child(at.source, "children"), "expected a list of objects" + Found(*children));
        ExpandChildren(*children, 0, at, "children", generated, templateDepth, objectDepth + 1);
    }
}

json TemplateExpander::CopyOfTemplate(const json& use, const Place& at, int templateDepth) {
    const std::string where = Child(at.source, "use");
    if (!use.is_string()) Fail(where, "expected a template name" + Found(use));
    const std::string& name = use.get_ref<const std::string&>();
    const auto definition = templates_.find(name);
    if (definition == templates_.end()) Fail(where, "unknown template '" + name + "'");
    // Depths 0 to 7 may copy. A template that uses itself therefore stops here instead of
    // recursing forever.
    if (templateDepth >= kMaxTemplateDepth) Fail(where, "templates nest too deep (a template uses itself?)");
    // Charged on each use and before the copy is made, so a copy that would pass the cap never
    // gets allocated. Nested templates are charged at their own use.
    copied_ += SizeOf(name, *definition);
    if (copied_ > kMaxCopiedSize)
        Fail(where, "templates expand to more than " + std::to_string(kMaxCopiedSize >> 20) + " MiB of objects");
    return *definition;
}

// The object's keys win over the expanded template's; "transform" and "rect" merge field by field, a
// component of a type the template has merges field by field, children add up.
void TemplateExpander::MergeInto(json& base, json& over, const Place& at, const Sources& generated, int templateDepth,
                                 int objectDepth) {
    for (auto entry = over.begin(); entry != over.end(); ++entry) {
        const std::string& key = entry.key();
        json& value = entry.value();
        if (key == "use") continue;
        const std::string expanded = Child(at.expanded, key);
        const std::string source = Child(at.source, key);
        const auto existing = base.find(key);
        const bool both = existing != base.end() && existing->type() == value.type();
        if ((key == "transform" || key == "rect") && both && value.is_object()) {
            for (auto field = value.begin(); field != value.end(); ++field) {
                origins_.Record(Child(expanded, field.key()), Child(source, field.key()), at.useSite);
                (*existing)[field.key()] = std::move(field.value());
            }
        } else if (key == "components" && both && value.is_array()) {
            // Covers only the template's components, each matched at most once. If the template
            // has two of a type and the object three, the first two merge in order and the third
            // is appended.
            std::vector<bool> used(existing->size(), false);
            for (std::size_t j = 0; j < value.size(); ++j) {
                json& component = value[j];
                const std::string componentSource = Child(source, j);
                std::size_t match = 0;
                while (match < used.size() &&
                       (used[match] || TypeOf(component).empty() || TypeOf((*existing)[match]) != TypeOf(component)))
                    ++match;
                if (match == used.size()) {
                    // The size before push_back is the index the new component is about to get.
                    origins_.Record(Child(expanded, existing->size()), componentSource, at.useSite);
                    existing->push_back(std::move(component));
                    continue;
                }
                used[match] = true;
                for (auto field = component.begin(); field != component.end(); ++field) {
                    origins_.Record(Child(Child(expanded, match), field.key()), Child(componentSource, field.key()),
                                    at.useSite);
                    (*existing)[match][field.key()] = std::move(field.value());
                }
            }
        } else if (key == "children") {
            if (!value.is_array()) Fail(source, "expected a list of objects" + Found(value));
            if (existing == base.end() || !existing->is_array()) base[key] = json::array();
            // Fetched again because `existing` may be the end iterator when the template had no
            // children.
            json& children = base[key];
            // Children before this index came from the template and are already expanded;
            // expanding them again would count them twice.
            const std::size_t from = children.size();
            for (json& child : value) children.push_back(std::move(child));
            ExpandChildren(children, from, at, "children", generated, templateDepth, objectDepth + 1);
        } else {
            // Other keys, and the merged ones when the kinds differ, replace the template's value
            // whole.
            origins_.Record(expanded, source, at.useSite);
            base[key] = std::move(value);
        }
    }
}

// Sizes are cached by name, as the templates are only read here. For {"name": "Door"} the result
// is 40: 16 for the object, 4 for the key, 16 + 4 for the string.
std::size_t TemplateExpander::SizeOf(const std::string& name, const json& definition) {
    if (const auto known = templateSizes_.find(name); known != templateSizes_.end()) return known->second;
    // Without recursion: a value's size is a few words plus its text.
    std::size_t size = 0;
    std::vector<const json*> pending{&definition};
    while (!pending.empty()) {
        const json* value = pending.back();
        pending.pop_back();
        size += 16;
        if (value->is_string()) size += value->get_ref<const std::string&>().size();
        if (value->is_object())
            for (auto item = value->begin(); item != value->end(); ++item) {
                size += item.key().size();
                pending.push_back(&item.value());
            }
        if (value->is_array())
            for (const json& item : *value) pending.push_back(&item);
    }
    templateSizes_.emplace(name, size);
    return size;
}

}  // namespace engine
