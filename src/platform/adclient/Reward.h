#pragma once
// What a rewarded ad grants when the user has watched it; set per ad unit by the network.
#include <string>

namespace engine::ads {

struct Reward {
    std::string type;
    double amount = 0;
};

}  // namespace engine::ads
