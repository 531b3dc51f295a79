/*
 * Drives the garage screen from one piece of state, the focused car. Start-up takes the context's
 * selected car, or the first catalogue car if none is selected, and builds the display and panels
 * from it. Browsing turns an index into a catalogue entry, sets the focus and then refreshes the
 * car display, the two panels and the navigation buttons, which depend on that focus. Category
 * clicks swap the car panel for the upgrade panel, and purchase events refresh what depends on
 * ownership or fitted upgrades. A per-frame size check keeps the category row's spacing in step
 * with the screen.
 */
#include "garage/ui_garage_panel_controller.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "garage/panel_pop.h"
#include "garage/ui_car_panel_controller.h"
#include "garage/ui_car_selector.h"
#include "garage/ui_upgrade_button.h"
#include "garage/ui_upgrade_panel_controller.h"
#include "menus/ui_base_button.h"
#include "platform/input/input.h"
#include "platform/objects/game_object.h"
#include "platform/ui/horizontal_layout_group.h"
#include "progression/car_info.h"
#include "progression/cars_settings.h"
#include "progression/inventory_service.h"
#include "session/gameplay_context.h"

namespace rr {

namespace {

// Shows or hides an object; one that appears grows in briefly.
void ShowNode(platform::GameObject* node, bool shown) {
    if (node == nullptr) return;
    // Taken before SetActive, so a node that was already on does not pop again when the focus is
    // refreshed.
    const bool wasShown = node->ActiveSelf();
    node->SetActive(shown);
    if (shown && !wasShown) PopIn(*node);
}

}  // namespace

UIGaragePanelController::UIGaragePanelController(UIGaragePanelControllerDef def)
    : _upgradePanel(def.UpgradePanel),
      _carPanel(def.CarPanel),
      _upgradeCategoryPanel(def.UpgradeCategoryPanel),
      _upgradeButtons(std::move(def.UpgradeButtons)),
      _previousButton(def.PreviousButton),
      _nextButton(def.NextButton),
      _locker(def.Locker),
      _carSelector(def.CarSelector),
      _startButton(def.StartButton) {}

void UIGaragePanelController::OnEnable() {
    _carPurchased.Add([this](const std::string& carId) { OnCarPurchased(carId); });
    _upgradePurchased.Add([this](const std::string& carId, const std::string& upgradeId) {
        OnUpgradePurchased(carId, upgradeId);
    });
}

void UIGaragePanelController::OnDisable() {
    _carPurchased.Remove();
    _upgradePurchased.Remove();
}

void UIGaragePanelController::OnStart() {
    for (UIUpgradeButton* button : _upgradeButtons) {
        // A missing button stores 0, which keeps this list index for index with _upgradeButtons;
        // OnDestroy pairs the two by position.
        _upgradeClicks.push_back(
            button != nullptr
                ? button->OnClickEvent.Subscribe([this](rr::UpgradeType type) { OnUpgradeClick(type); })
                : 0);
    }
    BindNavButton(_previousButton, _previousClick, &UIGaragePanelController::PreviousCar);
    BindNavButton(_nextButton, _nextClick, &UIGaragePanelController::NextCar);

    GameplayContext& context = GameplayContext::Instance();
    if (context.SelectedCar() == nullptr) {
        const CarsSettings* cars = CarsSettings::Instance();
        if (cars != nullptr && !cars->CarsInfos.empty()) context.SetSelectedCar(&cars->CarsInfos.front());
    }
    // The focus must be set before InitView, which hands _focusedCar to the display and the car
    // panel.
    SetFocusedCar(context.SelectedCar());
    InitView();
}

void UIGaragePanelController::OnDestroy() {
    // The buttons are children of the screen and usually go with it; a button that outlives it
    // must not call back into it.
    for (std::size_t i = 0; i < _upgradeButtons.size() && i < _upgradeClicks.size(); ++i) {
        // If OnStart has not run, _upgradeClicks is empty and the loop ends at once.
        if (_upgradeButtons[i] != nullptr && _upgradeClicks[i] != 0) {
            _upgradeButtons[i]->OnClickEvent.Unsubscribe(_upgradeClicks[i]);
        }
    }
    _upgradeClicks.clear();
    for (NavBinding* binding : {&_previousClick, &_nextClick}) {
        if (UIBaseButton* button = binding->button.Get())
            button->OnClickEvent.Unsubscribe(binding->subscription);
        binding->subscription = 0;
    }
}

void UIGaragePanelController::BindNavButton(platform::GameObject* object, NavBinding& binding,
                                            void (UIGaragePanelController::*action)()) {
    UIBaseButton* button = object != nullptr ? object->GetComponent<UIBaseButton>() : nullptr;
    binding.button.Set(button);
    if (button == nullptr) return;
    // The lambda holds a raw this, so the subscription has to be dropped in OnDestroy; the binding
    // keeps the button and id needed for that.
    binding.subscription = button->OnClickEvent.Subscribe(
        [this, action](const platform::ui::PointerEvent&) { (this->*action)(); });
}

// Stores the focus and applies ownership to the start button, category row and lock. Running it
// again for the same car is how a purchase takes effect.
void UIGaragePanelController::SetFocusedCar(const CarInfo* car) {
    _focusedCar = car;
    const bool owned = car != nullptr && InventoryService::Instance().IsCarPurchased(car->Id);
    if (owned) {
        // Just an owned car reaches the context: while a locked car is being looked at, the
        // context keeps the car selected before.
        GameplayContext::Instance().SetSelectedCar(car);
        ShowNode(_startButton, true);
        ShowNode(_upgradeCategoryPanel, true);
        UpdateUpgadeButtons();
        ShowNode(_locker, false);
    } else {
        ShowNode(_startButton, false);
        ShowNode(_upgradeCategoryPanel, false);
        // With no car at all there is nothing to lock, so the overlay is hidden too.
        ShowNode(_locker, car != nullptr);
    }
}

// Finds the fitted step's place in each category's ladder and turns it into marks and a price.
// Entry 0 gets no mark of its own, which is why the mark count is length - 1.
void UIGaragePanelController::UpdateUpgadeButtons() {
    if (_focusedCar == nullptr) return;
    for (UIUpgradeButton* button : _upgradeButtons) {
        if (button == nullptr) continue;
        const std::vector<UpgradeInfo>* ladder = _focusedCar->GetUpgradeForType(button->UpgradeType());
        const UpgradeInfo* fitted = _focusedCar->GetInstalledUpgradeForType(button->UpgradeType());
        const int length = ladder != nullptr ? static_cast<int>(ladder->size()) : 0;
        int index = -1;
        for (int i = 0; i < length && fitted != nullptr; ++i) {
            // Compares addresses, not contents: the fitted upgrade has to be an element of this
            // same ladder. Otherwise index stays -1, no mark is lit and the price is that of entry
            // 0.
            if (&(*ladder)[static_cast<std::size_t>(i)] == fitted) {
                index = i;
                break;
            }
        }
        // For a ladder of 4 with entry 1 fitted, this is the price of entry 2, and the button gets
        // 1 lit mark out of 3. With entry 3 fitted, 4 < 4 fails and the price 0 makes the button
        // show its max-level text.
        const int price = index + 1 < length ? (*ladder)[static_cast<std::size_t>(index + 1)].Price : 0;
        button->UpdateView(index, length - 1, price);
    }
}

void UIGaragePanelController::InitView() {
    if (_carSelector != nullptr) {
        // Init fills the list that SetCar searches, so it goes first.
        _carSelector->Init();
        _carSelector->SetCar(_focusedCar, false);
    }
    if (_carPanel != nullptr) _carPanel->Show(_focusedCar);
    if (_upgradePanel != nullptr) _upgradePanel->Hide();
    UpdateNavButtons();
    ConfigureUpgradePanel();
}

int UIGaragePanelController::FocusedIndex() const {
    const CarsSettings* cars = CarsSettings::Instance();
    if (cars == nullptr || _focusedCar == nullptr) return -1;
    const std::vector<CarInfo>& list = cars->CarsInfos;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (&list[i] == _focusedCar) return static_cast<int>(i);
    }
    // The focus may be a CarInfo that is not itself an element of the catalogue, so an equal id
    // also counts as a match.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].Id == _focusedCar->Id) return static_cast<int>(i);
    }
    return -1;
}

void UIGaragePanelController::NextCar() {
    const CarsSettings* cars = CarsSettings::Instance();
    if (cars == nullptr || cars->CarsInfos.empty()) return;
    // In a catalogue of 5, index 4 gives min(5, 4) = 4, so the last car stays. A focus not found
    // gives -1 + 1 = 0, the first car.
    FocusIndex(std::min(FocusedIndex() + 1, static_cast<int>(cars->CarsInfos.size()) - 1));
}

void UIGaragePanelController::PreviousCar() {
    const CarsSettings* cars = CarsSettings::Instance();
    if (cars == nullptr || cars->CarsInfos.empty()) return;
    FocusIndex(std::max(FocusedIndex() - 1, 0));
}

void UIGaragePanelController::FocusIndex(int index) {
    const CarsSettings* cars = CarsSettings::Instance();
    if (cars == nullptr || index < 0 || index >= static_cast<int>(cars->CarsInfos.size())) return;
    // The focus points into the catalogue's vector, so it stays valid only while that vector is
    // neither resized nor destroyed. The calls below read the new focus and must follow this one.
    SetFocusedCar(&cars->CarsInfos[static_cast<std::size_t>(index)]);
    if (_carSelector != nullptr) _carSelector->SetCar(_focusedCar, true);
    if (_carPanel != nullptr) _carPanel->Show(_focusedCar);
    if (_upgradePanel != nullptr) _upgradePanel->Hide();
    ResetUpgradePanel();
    UpdateNavButtons();
}

void UIGaragePanelController::UpdateNavButtons() {
    const CarsSettings* cars = CarsSettings::Instance();
    const int count = cars != nullptr ? static_cast<int>(cars->CarsInfos.size()) : 0;
    const int index = FocusedIndex();
    if (_previousButton != nullptr) _previousButton->SetActive(index > 0);
    // An empty catalogue gives index -1 and count 0; -1 < -1 is false, so both buttons are hidden.
    if (_nextButton != nullptr) _nextButton->SetActive(index < count - 1);
}

void UIGaragePanelController::OnUpgradeClick(rr::UpgradeType upgradeType) {
    // Goes through the whole row, so the category open before loses its highlight in the same
    // pass.
    for (UIUpgradeButton* button : _upgradeButtons) {
        if (button != nullptr) button->SetSelected(button->UpgradeType() == upgradeType);
    }
    if (_upgradePanel != nullptr) _upgradePanel->Show(_focusedCar, upgradeType);
    if (_carPanel != nullptr) _carPanel->Hide();
}

void UIGaragePanelController::OnCarPurchased(const std::string& carId) {
    // The focus is unchanged but ownership is not: the second run takes the owned branch, which
    // lifts the lock, shows the start button and category row and selects the car.
    if (_focusedCar != nullptr && carId == _focusedCar->Id) SetFocusedCar(_focusedCar);
}

void UIGaragePanelController::OnUpgradePurchased(const std::string& /*carId*/,
                                                 const std::string& /*upgradeId*/) {
    // Both ids are ignored, since the row is recomputed for the focused car whichever car the
    // upgrade was for.
    UpdateUpgadeButtons();
}

void UIGaragePanelController::OnFrame() {
    if (platform::Input::ScreenWidth() != _rowLaidOutForWidth ||
        platform::Input::ScreenHeight() != _rowLaidOutForHeight) {
        ConfigureUpgradePanel();
    }
}

void UIGaragePanelController::ConfigureUpgradePanel() {
    if (_upgradeCategoryPanel == nullptr) return;
    auto* layout = _upgradeCategoryPanel->GetComponent<platform::ui::HorizontalLayoutGroup>();
    if (layout == nullptr) return;
    const int width = platform::Input::ScreenWidth();
    const int height = platform::Input::ScreenHeight();
    // Recorded once the layout group is found; until then OnFrame sees a different size and tries
    // again.
    _rowLaidOutForWidth = width;
    _rowLaidOutForHeight = height;
    // 1920 x 1080 gives about 1.78 and the wide layout, 1024 x 768 gives about 1.33 and the narrow
    // one. A height of 0 counts as narrow instead of dividing by zero.
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
    const bool wide = aspect >= kWideAspect;
    layout->Spacing = wide ? kWideSpacing : kNarrowSpacing;
    const int side = wide ? kWidePaddingSide : kNarrowPaddingSide;
    layout->Padding = platform::ui::Insets{side, side, kPaddingTopBottom, kPaddingTopBottom};
}

// Clears the highlights alone; FocusIndex hides the panel itself.
void UIGaragePanelController::ResetUpgradePanel() {
    for (UIUpgradeButton* button : _upgradeButtons) {
        if (button != nullptr) button->SetSelected(false);
    }
}

}  // namespace rr
