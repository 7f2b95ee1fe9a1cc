#pragma once
// Settings that apply to every later ad request.
#include <string>
#include <vector>

namespace engine::ads {

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

}  // namespace engine::ads
