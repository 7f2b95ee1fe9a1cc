#pragma once
// What the app asks the network for; keywords help targeting.
#include <string>
#include <vector>

namespace engine::ads {

class AdRequest {
public:
    AdRequest& AddKeyword(std::string keyword) {
        keywords_.push_back(std::move(keyword));
        return *this;
    }
    const std::vector<std::string>& Keywords() const { return keywords_; }

private:
    std::vector<std::string> keywords_;
};

}  // namespace engine::ads
