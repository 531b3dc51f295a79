#pragma once

#include "platform/core/event.h"
#include "platform/objects/component.h"
#include "platform/ui/component_ref.h"
#include "shell/sound_type.h"

namespace platform::ui {
class Slider;
}

namespace rr {

// Ties a 0..1 slider to the music or the effects volume: it shows the stored volume when the menu
// opens, and every move of the slider changes the volume at once.
class UISoundSliderController final : public platform::Component {
public:
    UISoundSliderController(platform::ui::Slider* slider, SoundType soundType)
        : _slider(slider), _soundType(soundType) {}

    /// Sets the volume of this slider's kind (0 silent .. 1 full).
    void ChangeValue(float value);

private:
    void OnStart() override;
    void OnDestroy() override;

    platform::ui::ComponentRef<platform::ui::Slider> _slider;
    SoundType _soundType = SoundType::Sfx;
    platform::SubscriptionId _valueChanged = 0;
};

}  // namespace rr
