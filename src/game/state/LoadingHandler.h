#pragma once
// The loading scene: loads the gameplay scene in the background behind a two-second bar and
// lets it take over only once the bar is full.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
class Text;
template <class T>
class TypeInfo;
}  // namespace engine

class LoadingHandler : public engine::Component {
public:
    engine::Ref<engine::Image> LoadingSlider;
    engine::Ref<engine::Text> LoadingText;

    void Start() override;

    static void Describe(engine::TypeInfo<LoadingHandler>& t);

private:
    engine::Coroutine LoadPanel(std::string sceneName);
};
