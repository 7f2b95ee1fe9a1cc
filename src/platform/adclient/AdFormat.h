#pragma once
// The kinds of ad the network serves.
#include <string_view>

namespace engine::ads {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

// Lower-case words, as the scenario runner and the renderer name them.
constexpr std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "app-open";
    }
    return "banner";
}

}  // namespace engine::ads
