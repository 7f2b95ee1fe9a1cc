/*
 * Simulates an ad network on one process-wide state that every static method shares. Work that
 * ends in a callback goes through Post into a queue, and Pump moves the clock and then delivers
 * what is due. ScheduleLoad settles a load's answer at once from the settings, the seeded
 * generator and the device's reachability, and queues only the delivery. The screen half keeps the
 * full-screen ad alive, lists live banners without owning them, and lets the scenario operations
 * act on them.
 */
#include "platform/adclient/AdNetwork.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <sstream>

#include "platform/adclient/AdRequest.h"
#include "platform/adclient/BannerView.h"
#include "platform/adclient/CallbackQueue.h"
#include "platform/adclient/ConsentInformation.h"
#include "platform/adclient/FullScreenAd.h"
#include "platform/device/Device.h"

namespace engine::ads {

namespace {

struct NetworkState {
    SimulatorSettings settings;
    // Must stay below settings: members initialise in declaration order and this initialiser reads
    // settings.seed.
    std::mt19937_64 random{settings.seed};
    std::map<std::string, std::size_t, std::less<>> outcomesUsed;  // scripted outcomes consumed per unit
    CallbackQueue queue;
    double now = 0;
    RequestConfiguration requestConfiguration;
    float density = 2.75f;
    float screenWidth = 2400;
    float screenHeight = 1080;
    std::shared_ptr<FullScreenAd> fullScreenAd;
    // Non-owning, in creation order. A view takes itself out in Destroy and again in its
    // destructor, so no entry outlives its view.
    std::vector<BannerView*> banners;
    bool consentFormOnScreen = false;
    std::vector<AdNetwork::LoadRecord> loads;
    int nextResponseId = 1;
};

// Never destroyed: queued callbacks hold ads whose destructors call back in here at exit.
NetworkState& State() {
    static NetworkState* state = new NetworkState;
    return *state;
}

// From the generator's bits, so a seed gives the same numbers with any standard library.
double Uniform(std::mt19937_64& random) {
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53. The
    // result is at least 0 and below 1: shifted bits of 2^52 give 0.5. Compared with "<", a
    // probability of 1 therefore fills on every roll and 0 on none.
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

std::string Quoted(const std::string& adUnitId) {
    return "'" + adUnitId + "'";
}

BannerView* NewestBanner(const NetworkState& s, AdSize size) {
    // Searches from the back because views are appended as they are created, so the first match is
    // the newest.
    auto it = std::find_if(s.banners.rbegin(), s.banners.rend(),
                           [size](const BannerView* view) { return view->GetAdSize() == size; });
    return it == s.banners.rend() ? nullptr : *it;
}

// Scripted outcomes come first, then the unit's fixed failure, then the roll. With outcomes
// {NoFill, Fill}, the first load gets NoFill, the second Fill, and from the third on the failure
// or the roll decides. The counter is a reference into the map, so the increment lasts until
// Configure or Reset clears it.
LoadOutcome NextOutcome(NetworkState& s, const std::string& adUnitId, const AdUnitSettings& unit, bool fillRoll) {
    std::size_t& used = s.outcomesUsed[adUnitId];
    if (used < unit.outcomes.size()) return unit.outcomes[used++];
    if (unit.failure) return *unit.failure;
    return fillRoll ? LoadOutcome::Fill : LoadOutcome::NoFill;
}

}  // namespace

void AdNetwork::Pump(double unscaledNowSeconds) {
    NetworkState& s = State();
    // The clock moves before delivery, so a callback that posts with a delay counts it from this
    // pump and not from the previous one.
    s.now = unscaledNowSeconds;
    s.queue.DeliverDue(unscaledNowSeconds);
}

// Clearing the counters makes each unit's script start again from its first outcome. Answers
// already queued were decided under the old settings and are still delivered unchanged.
void AdNetwork::Configure(SimulatorSettings settings) {
    NetworkState& s = State();
    s.settings = std::move(settings);
    s.random.seed(s.settings.seed);
    s.outcomesUsed.clear();
}

Result<> AdNetwork::ConfigureFromFile(const std::filesystem::path& file) {
    Result<SimulatorSettings> settings = SimulatorSettings::Load(file);
    // A failed load returns before Configure, so the settings, the generator and the script
    // positions stay as they were.
    if (!settings) return Failure{settings.error()};
    Configure(std::move(*settings));
    return {};
}

const SimulatorSettings& AdNetwork::Settings() {
    return State().settings;
}

void AdNetwork::Reset() {
    // Swap first: dropping queued callbacks and held ads may call back into the network.
    NetworkState old = std::exchange(State(), NetworkState{});
    // State() is already the fresh network here, so a banner destroyed by this call removes itself
    // from the new list, not from the one being torn down. The clock, density and screen size are
    // back at their defaults too.
    old.queue.Clear();
    old.fullScreenAd.reset();
    ConsentInformation::RememberIn(nullptr);
}

void AdNetwork::SetDensity(float pixelsPerDp) {
    State().density = pixelsPerDp;
}
float AdNetwork::Density() {
    return State().density;
}

void AdNetwork::SetScreenSizeInPixels(float width, float height) {
    State().screenWidth = width;
    State().screenHeight = height;
}
float AdNetwork::ScreenWidthInPixels() {
    return State().screenWidth;
}
float AdNetwork::ScreenHeightInPixels() {
    return State().screenHeight;
}

const FullScreenAd* AdNetwork::FullScreenAdOnScreen() {
    return State().fullScreenAd.get();
}

std::span<const BannerView* const> AdNetwork::BannerViews() {
    return State().banners;
}

const BannerView* AdNetwork::FindBanner(AdSize size) {
    return NewestBanner(State(), size);
}

bool AdNetwork::ConsentFormOnScreen() {
    return State().consentFormOnScreen;
}

const std::vector<AdNetwork::LoadRecord>& AdNetwork::LoadRequests() {
    return State().loads;
}

std::string AdNetwork::CloseFullScreenAd() {
    // The local copy keeps the ad alive for the whole call, even if closing it drops the network's
    // own reference.
    std::shared_ptr<FullScreenAd> ad = State().fullScreenAd;
    if (!ad) return "no full-screen ad is on screen";
    ad->Close();
    return "";
}

std::string AdNetwork::ClickFullScreenAd() {
    std::shared_ptr<FullScreenAd> ad = State().fullScreenAd;
    if (!ad) return "no full-screen ad is on screen";
    ad->Click();
    return "";
}

std::string AdNetwork::GrantReward() {
    std::shared_ptr<FullScreenAd> ad = State().fullScreenAd;
    if (!ad) return "no full-screen ad is on screen";
    return ad->GrantReward();
}

std::string AdNetwork::ClickBanner(AdSize size) {
    if (BannerView* view = NewestBanner(State(), size)) return view->Click();
    return "no banner of " + std::to_string(size.width) + "x" + std::to_string(size.height) + " exists";
}

double AdNetwork::Now() {
    return State().now;
}

void AdNetwork::Post(double delaySeconds, std::function<void()> callback) {
    NetworkState& s = State();
    // Due times count from the last pump. A zero delay posted inside a pump is due at once, but
    // the queue holds it for the next pump because it was posted after the drain began.
    s.queue.Post(s.now + delaySeconds, std::move(callback));
}

void AdNetwork::ScheduleLoad(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                             std::function<void(LoadResult)> done) {
    NetworkState& s = State();
    // Recorded before the outcome is known, so failed requests appear in the history as well.
    s.loads.push_back({format, adUnitId, request.Keywords()});
    const AdUnitSettings* unit = s.settings.FindUnit(adUnitId);
    // Both draws happen for every request, so one unit's settings never shift another's rolls.
    double latency = s.settings.loadLatencySeconds.min +
                     Uniform(s.random) * (s.settings.loadLatencySeconds.max - s.settings.loadLatencySeconds.min);
    // An unknown unit has no settings and compares against 0.0, but Uniform still runs and uses up
    // its number.
    const bool fillRoll = Uniform(s.random) < (unit ? unit->fillProbability : 0.0);

    LoadResult result;
    // Reachability is tested when the request is made, and before the unit is looked at: offline,
    // an unknown id reports NetworkError, not InvalidRequest. Neither of these two branches uses
    // up a scripted outcome.
    if (!Device::NetworkReachable()) {
        result.error.emplace(AdErrorCode::NetworkError,
                             "The network is not reachable; ad unit " + Quoted(adUnitId) + " was not requested.");
    } else if (!unit) {
        result.error.emplace(AdErrorCode::InvalidRequest, "Unknown ad unit id " + Quoted(adUnitId) + ".");
    } else {
        switch (NextOutcome(s, adUnitId, *unit, fillRoll)) {
            case LoadOutcome::NoFill:
                result.error.emplace(AdErrorCode::NoFill, "No ad to show for ad unit " + Quoted(adUnitId) + ".");
                break;
            case LoadOutcome::NetworkError:
                result.error.emplace(AdErrorCode::NetworkError,
                                     "Network error while loading ad unit " + Quoted(adUnitId) + ".");
                break;
            case LoadOutcome::Timeout: {
                // Replaces the rolled latency, so the error arrives only once the full timeout has
                // passed.
                latency = s.settings.loadTimeoutSeconds;
                std::ostringstream message;
                message << "The request for ad unit " << Quoted(adUnitId) << " timed out after " << latency << " s.";
                result.error.emplace(AdErrorCode::Timeout, message.str());
                break;
            }
            // The load itself succeeds and gets a response; the flag travels with the result for
            // the time of showing.
            case LoadOutcome::FailToShow:
                result.failsToShow = true;
                break;
            case LoadOutcome::Fill:
                break;
        }
        if (!result.error) {
            // A copy, so a later Configure cannot change the settings of an ad already answered.
            // Only successful loads take a response number, and a latency of 0.75 s is reported as
            // 750 ms.
            result.unit = *unit;
            result.response.emplace("sim-" + std::to_string(s.nextResponseId++), adUnitId,
                                    static_cast<int>(std::lround(latency * 1000)));
        }
    }
    Post(latency, [done = std::move(done), result = std::move(result)] { done(result); });
}

RequestConfiguration& AdNetwork::CurrentRequestConfiguration() {
    return State().requestConfiguration;
}

void AdNetwork::AddBanner(BannerView* view) {
    State().banners.push_back(view);
}

void AdNetwork::RemoveBanner(const BannerView* view) {
    // Does nothing when the view is not listed, so the destructor may call it again after Destroy.
    std::erase(State().banners, view);
}

const std::shared_ptr<FullScreenAd>& AdNetwork::HeldFullScreenAd() {
    return State().fullScreenAd;
}

void AdNetwork::SetFullScreenAdOnScreen(std::shared_ptr<FullScreenAd> ad) {
    // The old ad is released only after the new one is in place.
    std::shared_ptr<FullScreenAd> previous = std::exchange(State().fullScreenAd, std::move(ad));
}

void AdNetwork::SetConsentFormOnScreen(bool shown) {
    State().consentFormOnScreen = shown;
}

}  // namespace engine::ads
