#pragma once
// What an impression earned, reported with the paid event.
#include <cstdint>
#include <string>

namespace engine::ads {

struct AdValue {
    std::int64_t valueMicros = 0;  // millionths of the currency unit
    std::string currencyCode;
};

}  // namespace engine::ads
