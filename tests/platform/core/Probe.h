/*
 * Scenes set a probe's fields by name, and events call Tick or Add on it.
 */
#pragma once
// A component that records its lifecycle steps into a shared journal.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine::testing {

class Probe : public Component {
public:
    // Returned by reference, so a test can empty the journal or add its own entries among the
    // probes'.
    static std::vector<std::string>& Journal();

    std::string label = "probe";
    bool survive = false;
    // Add changes this without writing to the journal.
    int count = 0;
    Ref<GameObject> other;
    float speed = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void Tick();
    void Add(int n);

    static void Describe(TypeInfo<Probe>& t);
};

}  // namespace engine::testing
