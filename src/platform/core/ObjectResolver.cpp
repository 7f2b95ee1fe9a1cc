/*
 * Turns a name or a slash-separated path into one object, or into an error that says why it could
 * not. A path is followed one part at a time from a root, while a plain name is compared with the
 * objects at every depth of the given scenes. Objects being destroyed are passed over in both
 * cases.
 */
#include "platform/core/ObjectResolver.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine {
namespace {

// Enough candidates to tell them apart without flooding a message.
constexpr std::size_t kListedCandidates = 8;

// The effective flag already includes the ancestors, so ByPath needs to test only the last object
// of a path.
bool Counts(const GameObject& o, ObjectResolver::Among among) {
    return !o.destroying() && (among == ObjectResolver::Among::All || o.activeInHierarchy());
}

Result<GameObject*> ByPath(const std::vector<const Scene*>& scenes, std::string_view path,
                           ObjectResolver::Among among) {
    GameObject* at = nullptr;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('/', start);
        // For "HUD/PickBtn" the first pass has end 3, takes "HUD" and moves start to 4; the second
        // finds no slash and takes "PickBtn" up to the end.
        const std::string_view part = path.substr(start, end == std::string_view::npos ? end : end - start);
        GameObject* next = nullptr;
        if (!at) {
            // The first root of that name in load order, without listing the roots of a big scene per path.
            for (const Scene* scene : scenes)
                for (const auto& o : scene->objects()) {
                    // The first root of that name is final: if the next part is missing under it,
                    // a later root of the same name is not tried.
                    if (next) break;
                    if (!o->transform().parent() && !o->destroying() && o->name == part) next = o.get();
                }
        } else if (Transform* child = at->transform().Find(part); child && !child->gameObject().destroying()) {
            next = &child->gameObject();
        }
        if (!next)
            return Failure{"no object '" + std::string(path) + "' (no '" + std::string(part) + "' " +
                           (at ? "under '" + at->Path() + "'" : "at the root") + ")"};
        at = next;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // Appended: GCC 12 misreads "…" + std::string as an overlapping copy (-Wrestrict).
    if (!Counts(*at, among)) return Failure{std::string("'").append(path).append("' is inactive")};
    return at;
}

Result<GameObject*> ByName(const std::vector<const Scene*>& scenes, std::string_view name,
                           ObjectResolver::Among among) {
    std::vector<GameObject*> matches;
    // Notes that the name exists but only on inactive objects, so the error can say "no active
    // object" rather than "no object". It stays false under Among::All.
    bool inactiveCopy = false;
    for (const Scene* scene : scenes)
        for (const auto& o : scene->objects()) {
            if (o->name != name || o->destroying()) continue;
            if (Counts(*o, among))
                matches.push_back(o.get());
            else
                inactiveCopy = true;
        }
    if (matches.size() == 1) return matches.front();
    if (matches.empty())
        return Failure{inactiveCopy ? "no active object '" + std::string(name) + "'"
                                    : "no object '" + std::string(name) + "'"};
    std::string list;
    for (std::size_t i = 0; i < matches.size() && i < kListedCandidates; ++i)
        list += (i ? ", " : "") + matches[i]->Path();
    // With 11 matches, eight paths are listed, followed by "and 3 more".
    if (matches.size() > kListedCandidates)
        list += " and " + std::to_string(matches.size() - kListedCandidates) + " more";
    return Failure{std::to_string(matches.size()) + " " + (among == ObjectResolver::Among::Active ? "active " : "") +
                   "objects are named '" + std::string(name) + "' (" + list + "): use a path"};
}

}  // namespace

Result<GameObject*> ObjectResolver::Resolve(const std::vector<const Scene*>& scenes, std::string_view nameOrPath,
                                            Among among) {
    // A single slash selects the path walk, so an object whose own name contains one cannot be
    // found by that name.
    if (nameOrPath.find('/') != std::string_view::npos) return ByPath(scenes, nameOrPath, among);
    return ByName(scenes, nameOrPath, among);
}

Result<GameObject*> ObjectResolver::InLoadedScenes(Engine& engine, std::string_view nameOrPath, Among among) {
    // Both scenes are searched as one set: a plain name present in each is ambiguous, while a path
    // starts at the persistent scene's root.
    return Resolve({&engine.persistentScene(), &engine.activeScene()}, nameOrPath, among);
}

}  // namespace engine
