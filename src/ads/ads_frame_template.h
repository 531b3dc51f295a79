#pragma once

#include "platform/loop/engine.h"

namespace rr {

/// The canvas order of a house advert: above the menus and their popups, below the scene loader's fade.
inline constexpr int kAdsFrameSortingOrder = 900;

/// The house advert's frame template "AdsFrame": a canvas with a dimming backdrop ("Backdrop"), a
/// rounded frame ("Frame") holding the picture ("AdsImage", a tap opens the store page) and a round
/// close control at its corner ("AdsClose"), driven by an AdsFrameController on the root.
platform::ObjectTemplate AdsFrameTemplate();

}  // namespace rr
