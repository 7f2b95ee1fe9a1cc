#pragma once
// The one way a person names an object in a file (scene references, script commands, tests):
// "HUD/PickBtn" walks from a root object down through children; a plain name must belong to
// exactly one object. An ambiguous name is an error listing the candidates' paths, so a typo
// or a second copy is never silently resolved to the wrong object.
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace engine {

class Engine;
class GameObject;
class Scene;

class ObjectResolver {
public:
    enum class Among { All, Active };

    // Over `scenes` in order; objects being destroyed are left out. With Among::Active, only
    // objects active in hierarchy count (a plain name then picks the one active copy).
    static Result<GameObject*> Resolve(const std::vector<const Scene*>& scenes, std::string_view nameOrPath,
                                       Among among = Among::All);
    // Over the engine's loaded scenes, persistent first.
    static Result<GameObject*> InLoadedScenes(Engine& engine, std::string_view nameOrPath, Among among = Among::All);
};

}  // namespace engine
