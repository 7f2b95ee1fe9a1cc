#pragma once
// One design or ad event as it reaches the analytics client, and its one-line JSON form.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine::analytics {

// Undefined is what an unset value reads as; the client refuses it like any other invalid value.
enum class AdAction { Undefined, Clicked, Show, FailedShow, Request, Loaded };
enum class AdType { Undefined, Banner, Interstitial, RewardedVideo, AppOpen };

// Wire names ("failed_show", "rewarded_video"); empty for Undefined or a value outside the enum.
std::string_view AdActionName(AdAction action);
std::string_view AdTypeName(AdType type);

struct AnalyticsEvent {
    enum class Category { Design, Ads };

    Category category = Category::Design;
    std::string eventId;         // design
    std::optional<float> value;  // design, optional
    AdAction action = AdAction::Undefined;
    AdType adType = AdType::Undefined;
    std::string network;    // ads
    std::string placement;  // ads

    // {"category":"design","event_id":…[,"value":…]} or
    // {"category":"ads","action":…,"ad_type":…,"network":…,"placement":…}
    nlohmann::ordered_json ToJson() const;
    std::string ToJsonLine() const;
};

}  // namespace engine::analytics
