#include "hud/ui_gauge_fill_crop.h"

#include "platform/core/math.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace rr {

float UIGaugeFillCrop::FillAmountFor(float v, const GaugeTrack& track) {
    if (track.CanvasWidth <= 0.0f) return 0.0f;
    return (track.Start + track.Width * platform::Clamp01(v)) / track.CanvasWidth;
}

void UIGaugeFillCrop::OnLateFrame() {
    if (_slider == nullptr || _fill == nullptr) return;
    // An empty tank shows no colour at all rather than the track's left cap.
    const float v = _slider->NormalizedValue();
    _fill->FillAmount = v > 0.0f ? FillAmountFor(v, _track) : 0.0f;
}

}  // namespace rr
