#pragma once
// How the simulated ad network behaves: latencies, fill, failures, consent, seed.
//
// The file (assets/ads/simulator.json by default, `--ads FILE` replaces it) is one JSON object;
// every field is optional and unknown fields are errors:
//   "seed": 1                          randomness for fill rolls and latencies (integer >= 0)
//   "deviceId": "32 hex digits"        this device's id; a consent debug geography applies only
//                                      when the request lists it as a test device
//   "initLatencySeconds": 0.6          initialise's completion comes this long after the call
//   "initCompletes": true              false: the completion never comes
//   "loadLatencySeconds": [0.2, 1.0]   every load ends after a latency drawn from this range
//   "loadTimeoutSeconds": 8            a load that times out fails after this long
//   "autoCloseSeconds": 5              a shown full-screen ad closes itself after this long
//                                      (rewarded: grants the reward first); 0 = never
//   "adUnits": { "<unit id>": {        units the network knows besides the published test units,
//                                      or overrides for them
//       "fillProbability": 1.0,        chance that a load fills (0..1)
//       "failure": "none",             every load ends so: none|noFill|networkError|timeout|failToShow
//       "outcomes": ["noFill","fill"], consumed one per load before failure/fillProbability apply:
//                                      fill|noFill|networkError|timeout|failToShow
//       "valueMicros": 1500,           the paid event's value per impression (USD)
//       "rewardType": "coins", "rewardAmount": 10,
//       "expiresAfterSeconds": 0 } },  a loaded full-screen ad can no longer be shown after this
//                                      long; 0 = never
//   "consent": {
//       "geography": "EEA",            where the device is: EEA|other
//       "formAvailable": true,
//       "updateFails": false,          the consent information update fails
//       "latencySeconds": 0.3,         update and form load
//       "answer": "consent",           what the simulated user does with a shown form:
//                                      consent (status becomes obtained) | dismiss (unchanged) |
//                                      wait (the form stays until answered: a player, a script)
//       "answerSeconds": 2 }
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/adclient/Reward.h"
#include "platform/core/Result.h"

namespace engine {
template <class T>
class TypeInfo;
}

namespace engine::ads {

// How one load of an ad unit ends.
enum class LoadOutcome { Fill, NoFill, NetworkError, Timeout, FailToShow };

struct AdUnitSettings {
    double fillProbability = 1.0;
    std::optional<LoadOutcome> failure;
    std::vector<LoadOutcome> outcomes;
    std::int64_t valueMicros = 1500;
    std::string rewardType = "coins";
    double rewardAmount = 10;
    double expiresAfterSeconds = 0;

    Reward reward() const { return {rewardType, rewardAmount}; }
    static void Describe(TypeInfo<AdUnitSettings>& t);
};

enum class ConsentGeography { EEA, Other };
enum class ConsentAnswer { Consent, Dismiss, Wait };

struct ConsentSettings {
    ConsentGeography geography = ConsentGeography::EEA;
    bool formAvailable = true;
    bool updateFails = false;
    double latencySeconds = 0.3;
    ConsentAnswer answer = ConsentAnswer::Consent;
    double answerSeconds = 2.0;

    static void Describe(TypeInfo<ConsentSettings>& t);
};

// [min, max] seconds, 0 <= min <= max.
struct SecondsRange {
    double min = 0;
    double max = 0;
};

struct SimulatorSettings {
    std::uint64_t seed = 1;
    std::string deviceId = "6A1F0C9E2B7D4E3F8A5C1B9D0E7F2A4C";
    double initLatencySeconds = 0.6;
    bool initCompletes = true;
    SecondsRange loadLatencySeconds{0.2, 1.0};
    double loadTimeoutSeconds = 8.0;
    double autoCloseSeconds = 5.0;
    std::map<std::string, AdUnitSettings, std::less<>> adUnits;  // the published test units included
    ConsentSettings consent;

    SimulatorSettings();  // knows the published test units

    // The unit's settings, or null when the network does not know it.
    const AdUnitSettings* FindUnit(std::string_view adUnitId) const;

    // Reads settings from JSON text; fields left out keep their defaults. A failure names the file
    // and the field's JSON path: "ads.json: /adUnits/u1/fillProbability: expected a number from 0 to 1".
    static Result<SimulatorSettings> Parse(std::string_view text, std::string_view fileName);
    static Result<SimulatorSettings> Load(const std::filesystem::path& file);
    static std::filesystem::path DefaultFile();

    static void Describe(TypeInfo<SimulatorSettings>& t);
};

}  // namespace engine::ads
