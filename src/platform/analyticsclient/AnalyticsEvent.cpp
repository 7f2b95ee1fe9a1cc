/*
 * Turns an event into JSON text: its category decides which fields are written, the name functions
 * supply the words for the ad fields, and ToJsonLine serialises what ToJson builds.
 */
#include "platform/analyticsclient/AnalyticsEvent.h"

namespace engine::analytics {

std::string_view AdActionName(AdAction action) {
    switch (action) {
        case AdAction::Clicked:
            return "clicked";
        case AdAction::Show:
            return "show";
        case AdAction::FailedShow:
            return "failed_show";
        case AdAction::Request:
            return "request";
        case AdAction::Loaded:
            return "loaded";
        case AdAction::Undefined:
            break;
    }
    return {};
}

std::string_view AdTypeName(AdType type) {
    switch (type) {
        case AdType::Banner:
            return "banner";
        case AdType::Interstitial:
            return "interstitial";
        case AdType::RewardedVideo:
            return "rewarded_video";
        case AdType::AppOpen:
            return "app_open";
        case AdType::Undefined:
            break;
    }
    return {};
}

nlohmann::ordered_json AnalyticsEvent::ToJson() const {
    nlohmann::ordered_json json;
    if (category == Category::Design) {
        json["category"] = "design";
        json["event_id"] = eventId;
        // No key at all when the value is unset, so an event sent with 0 stays distinct from one
        // sent without a value.
        if (value) json["value"] = *value;
    } else {
        json["category"] = "ads";
        json["action"] = AdActionName(action);
        json["ad_type"] = AdTypeName(adType);
        json["network"] = network;
        json["placement"] = placement;
    }
    return json;
}

std::string AnalyticsEvent::ToJsonLine() const {
    // Indent -1 gives one line; replace puts U+FFFD for bytes that are not valid UTF-8, where the
    // default handler would throw.
    return ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine::analytics
