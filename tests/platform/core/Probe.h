#pragma once
// A component that records its lifecycle steps into a shared journal.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine::testing {

class Probe : public Component {
public:
    static std::vector<std::string>& Journal();

    std::string label = "probe";
    bool survive = false;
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

    template <class T>
    static void Describe(T& t) {
        t.field("label", &Probe::label)
            .field("survive", &Probe::survive)
            .field("other", &Probe::other)
            .field("speed", &Probe::speed)
            .method("Tick", &Probe::Tick)
            .method("Add", &Probe::Add);
    }
};

}  // namespace engine::testing
