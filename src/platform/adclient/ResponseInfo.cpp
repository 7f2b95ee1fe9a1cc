/*
 * Writes a response as one line of JSON; ordered_json keeps the fields in the order given here,
 * where plain json would sort them by key.
 */
#include "platform/adclient/ResponseInfo.h"

#include <nlohmann/json.hpp>

namespace engine::ads {

std::string ResponseInfo::ToString() const {
    nlohmann::ordered_json text = {{"responseId", responseId_},
                                   {"adapter", "SimulatedNetwork"},
                                   {"adUnitId", adUnitId_},
                                   {"latencyMillis", latencyMillis_}};
    return text.dump();
}

}  // namespace engine::ads
