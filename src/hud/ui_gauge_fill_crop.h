#pragma once

#include "platform/objects/component.h"

namespace platform::ui {
class Image;
class Slider;
}  // namespace platform::ui

namespace rr {

// Where the coloured track of a gauge picture lies, in the picture's natural pixels along x.
struct GaugeTrack {
    float Start = 72.0f;         ///< x of the track's left end
    float Width = 332.0f;        ///< the track's length
    float CanvasWidth = 420.0f;  ///< the whole picture's width
};

// Shows a slider's value on a gauge whose fill picture shares its back's canvas: the fill image
// (Filled) is cropped to the track's left end plus the value's share of the track, never scaled,
// so the rounded end and the colours stay where the art puts them.
class UIGaugeFillCrop final : public platform::Component {
public:
    UIGaugeFillCrop(platform::ui::Slider* slider, platform::ui::Image* fill, GaugeTrack track = {})
        : _slider(slider), _fill(fill), _track(track) {}

    /// The fill amount that shows a normalised value v (0..1).
    static float FillAmountFor(float v, const GaugeTrack& track);

private:
    void OnLateFrame() override;

    platform::ui::Slider* _slider;
    platform::ui::Image* _fill;
    GaugeTrack _track;
};

}  // namespace rr
