#pragma once
// The object a test names, the way scenes and scripts name objects (a path, or a name only one
// object has) in the engine's loaded scenes. A name that does not resolve fails the test with the resolver's message.
#include <stdexcept>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectResolver.h"

namespace testsupport {

inline engine::GameObject& NamedObject(engine::Engine& engine, std::string_view nameOrPath) {
    auto found = engine::ObjectResolver::InLoadedScenes(engine, nameOrPath);
    if (!found) throw std::runtime_error(found.error());
    return **found;
}

}  // namespace testsupport
