/*
 * Shows a caption when the rendering camera comes close enough to this object's sound, then holds
 * it back until the camera has moved well away or the component is disabled.
 */
#include "game/audio/SoundCaption.h"

#include <glm/geometric.hpp>

#include "game/audio/Captions.h"
#include "platform/audio/SpatialSound.h"
#include "platform/core/Camera.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(SoundCaption);

void SoundCaption::Describe(engine::TypeInfo<SoundCaption>& t) {
    t.field(HH_MEMBER(caption)).field(HH_MEMBER(near)).field(HH_MEMBER(far));
}

void SoundCaption::Awake() {
    _sound = gameObject().GetComponent<engine::SpatialSound>();
    if (!_sound)
        engine::Debug::LogError("SoundCaption on '" + gameObject().Path() + "' has no SpatialSound to caption");
}

// A figure that goes (its level ends, it is switched off) is heard afresh when it comes back.
void SoundCaption::OnDisable() {
    _heard = false;
}

void SoundCaption::Update() {
    const engine::Camera* listener = engine::Camera::Rendering(engine());
    if (!_sound || !listener) return;
    const float distance = glm::length(transform().position() - listener->transform().position());
    // With the default fractions and a range of 10, the caption shows at 6 or nearer and is armed
    // again beyond 8. Between the two, _heard keeps its value.
    if (!_heard && distance <= _sound->range * near) {
        _heard = true;
        Captions::ShowText(caption);
    } else if (_heard && distance > _sound->range * far) {
        _heard = false;
    }
}
