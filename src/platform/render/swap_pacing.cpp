#include "platform/render/swap_pacing.h"

#include <algorithm>

namespace platform {

namespace {
constexpr double kShortestWait = 0.001;  // seconds: a swap shorter than this waited for nothing
}

void SwapPacing::Presented(double workSeconds, double presentSeconds, double budgetSeconds) {
    // A waiting swap takes most of what the frame had left; a swap that only hands the frame over
    // (or that rasterises it, on a software driver) takes what the drawing takes, mostly less.
    const double left = std::max(0.0, budgetSeconds - workSeconds);
    _displayPaced = _vsync && presentSeconds >= std::max(kShortestWait, 0.5 * left);
}

}  // namespace platform
