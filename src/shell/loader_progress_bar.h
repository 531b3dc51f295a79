#pragma once

#include "platform/objects/component.h"

namespace platform::ui {
class Image;
}

namespace rr {

// The loading screen's bar: fills with the scene loader's progress each frame.
class LoaderProgressBar final : public platform::Component {
public:
    /// The filled image whose fill amount shows the progress.
    platform::ui::Image* _fill = nullptr;

private:
    void OnFrame() override;
};

}  // namespace rr
