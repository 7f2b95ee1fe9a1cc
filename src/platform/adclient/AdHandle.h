#pragma once
// What banner views and full-screen ads share: the unit they serve, the response they carry,
// and events that reach the app at the next pump unless the ad is destroyed first.
#include <memory>
#include <optional>
#include <string>

#include "platform/adclient/AdNetwork.h"
#include "platform/adclient/ResponseInfo.h"

namespace engine::ads {

class AdHandle : public std::enable_shared_from_this<AdHandle> {
public:
    virtual ~AdHandle() = default;
    AdHandle(const AdHandle&) = delete;
    AdHandle& operator=(const AdHandle&) = delete;

    const std::string& GetAdUnitId() const { return adUnitId_; }
    // None until an ad has loaded.
    const std::optional<ResponseInfo>& GetResponseInfo() const { return responseInfo_; }
    bool IsDestroyed() const { return destroyed_; }

protected:
    explicit AdHandle(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

    // Queues a call of one of Self's event members with these arguments.
    template <class Self, class Event, class... Args>
    void Emit(Event Self::*event, Args... args) {
        auto self = std::static_pointer_cast<Self>(shared_from_this());
        AdNetwork::Post(0, [self, event, args...] {
            if (!self->IsDestroyed() && self.get()->*event) (self.get()->*event)(args...);
        });
    }

    void MarkDestroyed() { destroyed_ = true; }
    void SetResponseInfo(std::optional<ResponseInfo> info) { responseInfo_ = std::move(info); }

private:
    std::string adUnitId_;
    std::optional<ResponseInfo> responseInfo_;
    bool destroyed_ = false;
};

}  // namespace engine::ads
