#pragma once
// Scene changes by name, as game code asks for them.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Engine.h"

namespace engine {

class SceneManager {
public:
    static void LoadScene(std::string_view name) { Engine::Current().LoadScene(name); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
        return Engine::Current().LoadSceneAsync(name);
    }
    static const std::string& ActiveSceneName() { return Engine::Current().activeScene().name(); }
};

}  // namespace engine
