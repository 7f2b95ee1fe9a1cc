/*
 * Turns the contact reports an object receives into lines of text, such as "Door>enter:Player", in
 * one list shared by all journals, so a test can check their order across objects. The trigger and
 * collision callbacks all go through Write, which also checks that no report comes during a
 * physics step.
 */
#include "tests/platform/physics/ContactJournal.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeInfo.h"

namespace engine::testing {

HH_REGISTER_COMPONENT(ContactJournal);

// The list lives as long as the process, so lines stay from one test to the next until a caller
// clears them through this reference.
std::vector<std::string>& ContactJournal::Lines() {
    static std::vector<std::string> lines;
    return lines;
}

void ContactJournal::Write(const std::string& kind, const GameObject& other) {
    EXPECT_FALSE(engine().Get<PhysicsWorld>().insideTick()) << "a report from inside Bullet's step";
    Lines().push_back(gameObject().name + ">" + kind + ":" + other.name);
}

void ContactJournal::OnTriggerEnter(Collider& other) {
    Write("enter", other.gameObject());
    // Done after writing, so the enter line stands before whatever the deactivation itself
    // reports.
    if (deactivateOtherOnEnter) other.gameObject().SetActive(false);
}

void ContactJournal::OnTriggerExit(Collider& other) {
    Write("exit", other.gameObject());
}

void ContactJournal::OnCollisionEnter(Collision& collision) {
    Write("hit", *collision.gameObject);
}

}  // namespace engine::testing
