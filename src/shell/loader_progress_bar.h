#pragma once

#include "platform/objects/component.h"

namespace platform::ui {
class Image;
}

namespace rr {

// The loading screen's bar: follows the scene loader's progress. A load reports its progress in
// steps (a whole scene's assets at once), so the bar glides towards each new value on real time
// instead of jumping, and never goes back.
class LoaderProgressBar final : public platform::Component {
public:
    /// The filled image whose fill amount shows the progress.
    platform::ui::Image* _fill = nullptr;

    /// Fill shown per second of real time at most while catching up, 0 to 1.
    static constexpr float kGlideSpeed = 1.6f;
    /// The fill shown after a frame of dt seconds, from the fill shown and the loader's progress.
    static float NextFill(float shown, float progress, float dt);

private:
    void OnFrame() override;
};

}  // namespace rr
