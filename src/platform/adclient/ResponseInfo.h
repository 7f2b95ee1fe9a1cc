#pragma once
// Which network answered a request and how; carried by every loaded ad.
#include <string>

namespace engine::ads {

class ResponseInfo {
public:
    ResponseInfo(std::string responseId, std::string adUnitId, int latencyMillis)
        : responseId_(std::move(responseId)), adUnitId_(std::move(adUnitId)), latencyMillis_(latencyMillis) {}

    const std::string& GetResponseId() const { return responseId_; }
    const std::string& GetAdUnitId() const { return adUnitId_; }
    int GetLatencyMillis() const { return latencyMillis_; }
    // {"responseId":"sim-1","adapter":"SimulatedNetwork","adUnitId":"X","latencyMillis":420}
    std::string ToString() const;

private:
    std::string responseId_;
    std::string adUnitId_;
    int latencyMillis_;
};

}  // namespace engine::ads
