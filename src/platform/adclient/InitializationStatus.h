#pragma once
// What initialisation reports: the state of each mediation adapter.
#include <map>
#include <string>

namespace engine::ads {

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
    AdapterState state = AdapterState::NotReady;
    std::string description;
    int latencyMillis = 0;
};

struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;  // by adapter class name
};

}  // namespace engine::ads
