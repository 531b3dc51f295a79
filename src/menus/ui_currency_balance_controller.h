#pragma once

#include <cstdint>
#include <string>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/routines/routine.h"
#include "platform/ui/component_ref.h"
#include "progression/currency_info.h"

namespace platform::ui {
class Text;
}

namespace rr {

// The coin counter of the menu screens: a label showing the balance of one currency. Each change
// of that balance flashes the label red (a loss) or green (a gain or no change), fading back to its
// resting colour over about a second of game time. The label's text is the memory of the last
// shown value.
class UICurrencyBalanceController final : public platform::Component {
public:
    static constexpr platform::Color kLossColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr platform::Color kGainColor{0.0f, 1.0f, 0.0f, 1.0f};

    /// label shows the balance; defaultColor is its resting colour; currency is the one shown.
    UICurrencyBalanceController(platform::ui::Text* label, CurrencyInfo currency,
                                platform::Color defaultColor = platform::Color::White())
        : _label(label), _defaultColor(defaultColor), _currency(std::move(currency)) {}

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnCurrencyBalanceChanged(const std::string& currencyId);
    void UpdateCurrencyValue(bool animate);
    void PlayAnimation(std::int64_t delta);
    platform::Routine ChangeColor(platform::Color color);

    platform::RoutineHandle _animationRoutine;
    platform::ui::ComponentRef<platform::ui::Text> _label;
    platform::Color _defaultColor = platform::Color::White();
    CurrencyInfo _currency;
    platform::SubscriptionId _balanceChanged = 0;
};

}  // namespace rr
