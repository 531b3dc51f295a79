/*
 * Shows one upgrade category as a row of marks and a price, and reports clicks with the category
 * attached. The owner pushes the numbers in through UpdateView and the highlight through
 * SetSelected; the button looks nothing up itself. Pop and OnDisable share one tween handle, so a
 * pop can be stopped from either.
 */
#include "garage/ui_upgrade_button.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "shell/localize.h"

namespace rr {

UIUpgradeButton::UIUpgradeButton(UIUpgradeButtonDef def)
    : _upgradeType(def.UpgradeType),
      _toggles(std::move(def.Toggles)),
      _toggleActive(std::move(def.ToggleActive)),
      _toggleInactive(std::move(def.ToggleInactive)),
      _icon(def.Icon),
      _priceLabel(def.PriceLabel),
      _selectedColor(def.SelectedColor) {}

void UIUpgradeButton::OnCreate() {
    _background = GetComponent<platform::ui::Image>();
    // Has to be read before SetSelected first recolours the image, or the selected colour would be
    // kept as the normal one.
    if (_background != nullptr) _normalColor = _background->GetColor();
}

void UIUpgradeButton::OnClick(const platform::ui::PointerEvent& /*event*/) {
    // This name means the event declared in this class, which hides the base button's event of the
    // same name.
    OnClickEvent.Raise(_upgradeType);
}

void UIUpgradeButton::UpdateView(int togglesCount, int togglesMax, int price) {
    // Every mark is reset first, so none stays visible or lit from an earlier call with higher
    // numbers.
    for (platform::ui::RawImage* toggle : _toggles) {
        if (toggle == nullptr) continue;
        toggle->GetGameObject().SetActive(false);
        toggle->SetTexture(_toggleInactive);
    }
    // A ladder longer than the row of marks shows as many steps as there are marks.
    const int shown = std::min(togglesMax, static_cast<int>(_toggles.size()));
    for (int i = 0; i < shown; ++i) {
        platform::ui::RawImage* toggle = _toggles[static_cast<std::size_t>(i)];
        if (toggle == nullptr) continue;
        toggle->GetGameObject().SetActive(true);
        // With 3 marks, UpdateView(1, 3, 200) lights the first, leaves two unlit and writes
        // "$200". A count of -1 lights none.
        if (i < togglesCount) toggle->SetTexture(_toggleActive);
    }
    if (_priceLabel != nullptr) {
        _priceLabel->SetText(price <= 0 ? Localize("GarageMaxLevel") : "$" + std::to_string(price));
    }
}

void UIUpgradeButton::SetSelected(bool selected) {
    if (_background != nullptr) _background->SetColor(selected ? _selectedColor : _normalColor);
    // Pops on the change to selected, so clicking the open category again does not replay it.
    if (selected && !_selected) Pop();
    _selected = selected;
}

void UIUpgradeButton::Pop() {
    platform::Tweens& tweens = platform::Engine::Current().GetTweens();
    tweens.Cancel(_popTween);
    platform::GameObject& object = GetGameObject();
    // A cancelled pop may have stopped part way; starting from 1 keeps repeated pops from building
    // on a leftover scale.
    object.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (!object.ActiveInHierarchy()) return;
    platform::Tween& pop = tweens.Scale(object, {kSelectPopScale, kSelectPopScale, 1.0f}, kSelectPopTime);
    pop.SetEase(platform::Ease::OutQuad).SetPingPong(2);
    // The handle lets a later call cancel this tween without touching others on the object.
    _popTween = pop.Handle();
}

void UIUpgradeButton::OnDisable() {
    // A pop cut off by hiding the row would leave the button enlarged.
    platform::Engine::Current().GetTweens().Cancel(_popTween);
    GetGameObject().GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace rr
