#pragma once
// Load state of the interstitial and the rewarded ad.
#include <cstdint>

enum class AdLoadingStatus : std::int32_t { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };
