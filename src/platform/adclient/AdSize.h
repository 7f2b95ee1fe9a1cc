#pragma once
// A banner's size in density-independent pixels.

namespace engine::ads {

struct AdSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const AdSize&, const AdSize&) = default;
};

inline constexpr AdSize kBanner{320, 50};
inline constexpr AdSize kMediumRectangle{300, 250};

}  // namespace engine::ads
