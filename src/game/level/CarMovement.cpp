/*
 * Moves the vehicle towards Firstpoint by setting its position every frame, and reacts to what it
 * hits by tag. The "point2" collision ends the drive: the component stops, witch and camera2 come
 * on, and the vehicle's own object goes off last.
 */
#include "game/level/CarMovement.h"

#include "game/level/Mover.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(CarMovement);

void CarMovement::Describe(engine::TypeInfo<CarMovement>& t) {
    t.field(HH_MEMBER(camera2))
        .field(HH_MEMBER(witch))
        .field(HH_MEMBER(Firstpoint))
        .field(HH_MEMBER(speed))
        .field(HH_MEMBER(radius))
        .field(HH_MEMBER(power));
}

void CarMovement::Update() {
    // The step is speed times the frame time: at speed 10 and a 0.02 s frame it moves at most 0.2
    // units.
    if (const engine::Transform* target = Require(Firstpoint))
        transform().SetPosition(
            Mover::MoveTowards(transform().position(), target->position(), speed * time().deltaTime));
}

void CarMovement::OnCollisionEnter(engine::Collision& collision) {
    if (!collision.gameObject) return;
    if (collision.gameObject->CompareTag("Animal")) {
        // The force acts on this vehicle's own body, centred on its own position.
        if (engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>())
            body->AddExplosionForce(power, transform().position(), radius, 3.0f, engine::ForceMode::Force);
        else
            engine::Debug::LogError("CarMovement on '" + gameObject().Path() + "': the vehicle has no Rigidbody");
    }
    if (collision.gameObject->CompareTag("point2")) {
        SetEnabled(false);
        if (engine::Transform* w = Require(witch)) w->gameObject().SetActive(true);
        if (engine::Transform* c = Require(camera2)) c->gameObject().SetActive(true);
        gameObject().SetActive(false);
    }
}
