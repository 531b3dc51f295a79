/*
 * Shows the stored music or effects volume on a slider and passes each change back to
 * SoundManager. The subscription made in OnStart captures this object, so OnDestroy removes it if
 * the slider still exists.
 */
#include "menus/ui_sound_slider_controller.h"

#include "platform/ui/slider.h"
#include "shell/sound_manager.h"

namespace rr {

void UISoundSliderController::OnStart() {
    platform::ui::Slider* slider = _slider.Get();
    if (slider == nullptr) return;
    _valueChanged = slider->OnValueChanged.Subscribe([this](float value) { ChangeValue(value); });
    SoundManager& sound = SoundManager::Instance();
    slider->SetValue(_soundType == SoundType::Music ? sound.MusicVolume() : sound.SfxVolume());
}

void UISoundSliderController::OnDestroy() {
    if (platform::ui::Slider* slider = _slider.Get()) slider->OnValueChanged.Unsubscribe(_valueChanged);
}

void UISoundSliderController::ChangeValue(float value) { SoundManager::Instance().ChangeVolume(_soundType, value); }

}  // namespace rr
