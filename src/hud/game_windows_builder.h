#pragma once

namespace platform {
class Scene;
}

namespace rr {

class UIPauseWindowController;
class UIResultWindowController;

/// The pause window on a canvas of its own (sorting order given), hidden: a dimming backdrop and
/// a panel with continue, restart and exit.
UIPauseWindowController& BuildPauseWindow(platform::Scene& scene, int sortingOrder);
/// The result window on a canvas of its own, hidden: why the run ended, the distance, the coins,
/// and the garage and restart buttons.
UIResultWindowController& BuildResultWindow(platform::Scene& scene, int sortingOrder);

}  // namespace rr
