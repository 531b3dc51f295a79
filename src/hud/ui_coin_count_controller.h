#pragma once

#include "platform/objects/component.h"

namespace platform::ui {
class Text;
}

namespace rr {

// The coin counter: rolls the shown number towards the run's coin total on game time, at least
// 500 coins per second and fast enough to cover any new difference within about a second.
class UICoinCountController final : public platform::Component {
public:
    explicit UICoinCountController(platform::ui::Text* coinLabel = nullptr) : _coinLabel(coinLabel) {}

    /// The new total to roll to; the speed becomes max(500, coins − shown). Writes no label.
    void SetCoins(int coins);

    /// The number shown now.
    int CurrentValue() const { return _currentValue; }
    /// The number rolled towards.
    int TargetValue() const { return _targetValue; }
    /// Coins per second of game time.
    int CounterSpeed() const { return _counterSpeed; }

private:
    void OnFrame() override;

    int _currentValue = 0;
    int _targetValue = 0;
    int _counterSpeed = 500;  // coins per second of game time
    platform::ui::Text* _coinLabel;
};

}  // namespace rr
