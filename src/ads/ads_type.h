#pragma once

#include <cstdint>

namespace rr {

// The kind of advert asked for.
enum class AdsType : std::int32_t {
    BannerBottom = 0,
    BannerTop = 1,
    Intersitial = 2,  // always declined by the manager
    Reward = 3,
    Banner = 4,
    Offerwall = 5,
    None = 6,
    CrossPromo = 7,
};

// How an advert ended. Part of the advert vocabulary; listeners are told outcomes as strings instead.
enum class AdsResult : std::int32_t {
    None = 0,
    Finished = 1,
    Failed = 2,
};

/// BannerBottom, BannerTop and Banner.
constexpr bool IsBannerType(AdsType adsType) {
    return adsType == AdsType::BannerBottom || adsType == AdsType::BannerTop || adsType == AdsType::Banner;
}

}  // namespace rr
