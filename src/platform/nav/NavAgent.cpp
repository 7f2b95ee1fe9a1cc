/*
 * Hands the agent's requests to Navigation, which is a friend and so can reach the private crowd
 * state kept here. Enabling adds the agent to it and disabling takes it out again.
 */
#include "platform/nav/NavAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/Navigation.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {

HH_REGISTER_COMPONENT(NavAgent);

void NavAgent::Describe(TypeInfo<NavAgent>& t) {
    t.field(HH_MEMBER(speed))
        .field(HH_MEMBER(acceleration))
        .field(HH_MEMBER(angularSpeed))
        .field(HH_MEMBER(radius))
        .field(HH_MEMBER(height))
        .field(HH_MEMBER(stoppingDistance))
        .field(HH_MEMBER(passesGates));
}

void NavAgent::OnEnable() {
    engine().Get<Navigation>().AddAgent(*this);
}

void NavAgent::OnDisable() {
    // Find may give null, and then there is nothing to leave; the velocity is cleared either way.
    if (Navigation* nav = engine().Find<Navigation>()) nav->RemoveAgent(*this);
    velocity_ = glm::vec3(0.0f);
}

bool NavAgent::SetDestination(const glm::vec3& destination) {
    return engine().Get<Navigation>().RequestMove(*this, destination);
}

void NavAgent::Stop() {
    if (Navigation* nav = engine().Find<Navigation>()) nav->StopAgent(*this);
    // destination_ keeps its old value; with the flag down, remainingDistance() gives 0 and
    // arrived() false.
    hasDestination_ = false;
    velocity_ = glm::vec3(0.0f);
}

float NavAgent::remainingDistance() const {
    return hasDestination_ ? glm::length(destination_ - transform().position()) : 0.0f;
}

}  // namespace engine
