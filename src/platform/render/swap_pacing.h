#pragma once

namespace platform {

// Tells whether the display's vertical sync paced the last frame. A swap that waits for the
// display's refresh already spends the rest of the frame's time: the loop then adds no wait of
// its own, or it would miss the next refresh. Where vsync was not granted, or the swap returns at
// once anyway (a virtual display, a driver that ignores it), or nothing was presented (a still
// screen), the loop's own pacing to the target frame rate takes over.
class SwapPacing {
public:
    /// vsyncGranted: the renderer was made with vsync on.
    explicit SwapPacing(bool vsyncGranted) : _vsync(vsyncGranted) {}

    /// A frame was presented: `workSeconds` from the frame's start to the present call, then
    /// `presentSeconds` inside it; `budgetSeconds` is what a frame may take at the target rate.
    void Presented(double workSeconds, double presentSeconds, double budgetSeconds);
    /// A frame ended without presenting.
    void NotPresented() { _displayPaced = false; }

    /// True when the last frame ended on a swap that waited for the display.
    bool DisplayPaced() const { return _displayPaced; }
    bool VsyncGranted() const { return _vsync; }

private:
    bool _vsync;
    bool _displayPaced = false;
};

}  // namespace platform
