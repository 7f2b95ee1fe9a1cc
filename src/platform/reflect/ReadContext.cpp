/*
 * Tracks the JSON path of the value being read, puts it into failure messages, and holds back work
 * that must wait until the scene's objects exist.
 */
#include "platform/reflect/ReadContext.h"

#include "platform/core/GameObject.h"

namespace engine {

std::string ReadContext::Where() const {
    std::string where;
    for (const auto& segment : path_) where += "/" + segment;
    return where.empty() ? "/" : where;
}

void ReadContext::Fail(std::string_view what) const {
    if (failureText_) throw LoadError(failureText_(Where(), what));
    throw LoadError(file_ + ": " + Where() + ": " + std::string(what));
}

void ReadContext::Later(std::function<void(ReadContext&)> fixup) {
    deferred_.push_back({path_, std::move(fixup)});
}

void ReadContext::RunDeferred() {
    for (auto& d : deferred_) {
        // The fixup runs under the path copied when Later was called, so a failure names the field
        // that queued it.
        auto saved = std::exchange(path_, d.path);
        d.fixup(*this);
        path_ = std::move(saved);
    }
    deferred_.clear();
}

GameObject* ReadContext::ResolveObject(std::string_view path) {
    if (!lookup_) Fail("no object '" + std::string(path) + "'");
    Result<GameObject*> found = lookup_(path);
    if (!found) Fail(found.error());
    return *found;
}

}  // namespace engine
