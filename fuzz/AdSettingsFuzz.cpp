// The ad simulator's settings from anywhere (`--ads FILE`): they load or fail with the file's error, and
// settings that load configure the network.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/adclient/AdNetwork.h"
#include "platform/adclient/SimulatorSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Result<engine::ads::SimulatorSettings> settings =
        engine::ads::SimulatorSettings::Parse(fuzz::Text(data, size), "fuzz.json");
    if (!settings) {
        fuzz::Check(settings.error().starts_with("fuzz.json: "), "the error names the file");
        return 0;
    }
    fuzz::Check(settings->loadLatencySeconds.min <= settings->loadLatencySeconds.max, "a latency range is ordered");
    for (const auto& [id, unit] : settings->adUnits)
        fuzz::Check(unit.fillProbability >= 0 && unit.fillProbability <= 1, "a fill chance is a probability");
    engine::ads::AdNetwork::Configure(std::move(*settings));
    engine::ads::AdNetwork::Reset();
    return 0;
}
