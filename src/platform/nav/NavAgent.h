#pragma once
// Walks its object over the navigation mesh towards a destination, as one of the level's crowd
// (agents steer around each other). Moves by game time, facing where it goes.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

template <class T>
class TypeInfo;

class NavAgent : public Component {
public:
    float speed = 1.2f;
    float acceleration = 8.0f;
    float angularSpeed = 360.0f;  // degrees per second of turning towards the way it walks
    float radius = 0.3f;
    float height = 1.8f;
    float stoppingDistance = 0.3f;
    // Plans its way through closed gates (NavGate): for a figure that opens the doors it meets.
    bool passesGates = false;

    // False when the destination is off the mesh or unreachable (the agent then stands).
    bool SetDestination(const glm::vec3& destination);
    void Stop();
    bool hasDestination() const { return hasDestination_; }
    glm::vec3 destination() const { return destination_; }
    // Straight-line distance to the destination, or 0 without one.
    float remainingDistance() const;
    bool arrived() const { return hasDestination_ && remainingDistance() <= stoppingDistance; }
    // The destination cannot be reached (a closed door, a place walled off) and the agent has come
    // as near as it can: it stands at the end of the way it has.
    bool blocked() const { return hasDestination_ && partial_ && !arrived() && glm::length(velocity_) < 0.05f; }
    glm::vec3 velocity() const { return velocity_; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<NavAgent>& t);

private:
    friend class Navigation;
    int crowdIndex_ = -1;
    glm::vec3 destination_{0.0f};
    glm::vec3 velocity_{0.0f};
    bool hasDestination_ = false;
    bool partial_ = false;
    glm::vec3 placedAt_{0.0f};  // where the crowd last put it, to see when code moved it
};

}  // namespace engine
