/*
 * Rolls the shown coin number towards the latest total frame by frame, touching the label only
 * while the two differ.
 */
#include "hud/ui_coin_count_controller.h"

#include <algorithm>
#include <string>

#include "platform/core/math.h"
#include "platform/loop/time.h"
#include "platform/ui/text.h"

namespace rr {

namespace {
constexpr int kMinCounterSpeed = 500;  // coins per second
}

void UICoinCountController::SetCoins(int coins) {
    _targetValue = coins;
    // From 200 shown to a total of 1700 the speed is 1500; from 200 to 300 it is 500, about 0.2 s.
    _counterSpeed = std::max(kMinCounterSpeed, coins - _currentValue);
}

void UICoinCountController::OnFrame() {
    if (_currentValue == _targetValue) return;
    const float step = platform::Time::DeltaTime() * static_cast<float>(_counterSpeed);
    _currentValue = platform::TruncateToInt(
        platform::MoveTowards(static_cast<float>(_currentValue), static_cast<float>(_targetValue), step));
    if (_coinLabel != nullptr) _coinLabel->SetText(std::to_string(_currentValue));
}

}  // namespace rr
