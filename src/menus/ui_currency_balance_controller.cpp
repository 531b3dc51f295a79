/*
 * Shows one currency's balance and flashes the label when it changes. While enabled it listens to
 * the inventory service, ignores other currencies and reads the balance afresh for each update.
 * The old value is parsed back from the label, which decides the flash colour.
 */
#include "menus/ui_currency_balance_controller.h"

#include <algorithm>
#include <charconv>

#include "platform/loop/time.h"
#include "platform/ui/text.h"
#include "progression/inventory_service.h"

namespace rr {

namespace {
// The label's text as a signed decimal number; 0 when it is not one (a scene's placeholder text).
std::int64_t ParseShown(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "-5" gives −5, while "12a" stops before the end and gives
    // 0, as does an empty text.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}
}  // namespace

void UICurrencyBalanceController::OnEnable() {
    _balanceChanged = InventoryService::Instance().OnCurrencyBalanceChanged.Subscribe(
        [this](const std::string& currencyId, std::int64_t) { OnCurrencyBalanceChanged(currencyId); });
    // Enabling shows the balance without a flash, as nothing has changed.
    UpdateCurrencyValue(false);
}

void UICurrencyBalanceController::OnDisable() {
    InventoryService::Instance().OnCurrencyBalanceChanged.Unsubscribe(_balanceChanged);
}

void UICurrencyBalanceController::OnCurrencyBalanceChanged(const std::string& currencyId) {
    if (currencyId == _currency.Id) UpdateCurrencyValue(true);
}

void UICurrencyBalanceController::UpdateCurrencyValue(bool animate) {
    platform::ui::Text* label = _label.Get();
    if (label == nullptr) return;
    const std::int64_t balance = InventoryService::Instance().GetCurrencyBalance(_currency);
    // This must come before SetText overwrites the old value. With 500 shown and a balance of 350
    // the difference is −150, so the label flashes red.
    if (animate) PlayAnimation(balance - ParseShown(label->GetText()));
    label->SetText(std::to_string(balance));
}

void UICurrencyBalanceController::PlayAnimation(std::int64_t delta) {
    // Two fades running together would both write the label's colour.
    if (_animationRoutine) StopRoutine(_animationRoutine);
    _animationRoutine = StartRoutine(ChangeColor(delta < 0 ? kLossColor : kGainColor));
}

platform::Routine UICurrencyBalanceController::ChangeColor(platform::Color color) {
    platform::ui::Text* label = _label.Get();
    if (label == nullptr) co_return;
    label->SetColor(color);
    float t = 0.0f;
    while (true) {
        t = std::min(t + platform::Time::DeltaTime(), 1.0f);
        // Each step blends from the colour already on the label, not from the flash colour, so the
        // fade runs faster than t alone suggests.
        if (platform::ui::Text* live = _label.Get()) live->SetColor(platform::Lerp(live->GetColor(), _defaultColor, t));
        co_await platform::NextFrame();
        // The exact comparison works because std::min caps t at 1.0f.
        if (t == 1.0f) break;
    }
    _animationRoutine = {};
}

}  // namespace rr
