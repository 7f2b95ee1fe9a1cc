/*
 * An app-open ad adds a fixed orientation to the shared full-screen behaviour, which does the
 * showing, expiry and closing.
 */
#pragma once
// A full-screen ad shown when the app starts or comes back to the foreground.
#include <memory>
#include <string>

#include "platform/adclient/AdRequest.h"
#include "platform/adclient/FullScreenAd.h"

namespace engine::ads {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class AppOpenAd final : public FullScreenAd {
public:
    static void Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback<AppOpenAd> completion);
    // Every check, including expiry and an ad already on screen, happens in Present.
    void Show() { Present(); }
    ScreenOrientation GetOrientation() const { return orientation_; }

private:
    // Private, so ads are built only through Load, from a load result.
    AppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdNetwork::LoadResult& loaded)
        : FullScreenAd(AdFormat::AppOpen, adUnitId, loaded), orientation_(orientation) {}

    ScreenOrientation orientation_;
};

}  // namespace engine::ads
