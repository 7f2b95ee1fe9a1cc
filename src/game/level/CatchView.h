#pragma once
// The moment a figure catches the player, on the catch camera: it stands a step in front of the
// figure's face, so the last thing seen is that face; the figure plays its
// catch and stares into the camera; the picture shakes and red closes in from the edges until the
// failed panel. With no figure close (a fall, a fire) the camera takes the player's own view.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
class Figure;
class ScreenTint;
class Transform;
}  // namespace engine

class CatchView : public engine::Component {
public:
    engine::Ref<engine::Transform> player;  // the player's eye
    float reach = 3.0f;                     // how close a figure must be to have caught them
    float distance = 1.0f;                  // from the face to the camera
    float shake = 1.5f;                     // degrees at the start, dying away

    void OnEnable() override;
    void Update() override;

    static void Describe(engine::TypeInfo<CatchView>& t);

private:
    void Frame();

    engine::Ref<engine::Figure> figure_;  // the figure that caught the player, if one did
    glm::vec3 face_{0.0f};
    float faceHeight_ = 1.7f;
    float elapsed_ = 0.0f;
};
