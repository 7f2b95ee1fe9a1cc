/*
 * Starts an app-open load by handing the shared load helper a factory that builds the ad.
 */
#include "platform/adclient/AppOpenAd.h"

namespace engine::ads {

void AppOpenAd::Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback<AppOpenAd> completion) {
    LoadAs<AppOpenAd>(AdFormat::AppOpen, adUnitId, request, std::move(completion),
                      [orientation](const std::string& id, const AdNetwork::LoadResult& loaded) {
                          // The orientation is captured because a load result does not carry it.
                          return new AppOpenAd(id, orientation, loaded);
                      });
}

}  // namespace engine::ads
