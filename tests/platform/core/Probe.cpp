/*
 * Each step appends the probe's label and the step's name to one shared journal, so the order of
 * entries is the order in which the engine ran the steps of all probes.
 */
#include "tests/platform/core/Probe.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectQueries.h"
#include "platform/reflect/TypeInfo.h"

namespace engine::testing {

HH_REGISTER_COMPONENT(Probe);

// These names are what scene files may use; count is not among them, so a scene cannot set it.
void Probe::Describe(TypeInfo<Probe>& t) {
    t.field(HH_MEMBER(label))
        .field(HH_MEMBER(survive))
        .field(HH_MEMBER(other))
        .field(HH_MEMBER(speed))
        .method(HH_MEMBER(Tick))
        .method(HH_MEMBER(Add));
}

std::vector<std::string>& Probe::Journal() {
    // Built on first use and kept between engines, so tests must clear it themselves.
    static std::vector<std::string> journal;
    return journal;
}

void Probe::Awake() {
    Journal().push_back(label + ".Awake");
    if (survive) DontDestroyOnLoad(gameObject());
}
void Probe::Start() {
    Journal().push_back(label + ".Start");
}
void Probe::Update() {
    Journal().push_back(label + ".Update");
}
void Probe::OnEnable() {
    Journal().push_back(label + ".OnEnable");
}
void Probe::OnDisable() {
    Journal().push_back(label + ".OnDisable");
}
void Probe::OnDestroy() {
    Journal().push_back(label + ".OnDestroy");
}
void Probe::OnApplicationQuit() {
    Journal().push_back(label + ".Quit");
}
void Probe::Tick() {
    Journal().push_back(label + ".Tick");
}
void Probe::Add(int n) {
    count += n;
}

}  // namespace engine::testing
