#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "progression/car_info.h"
#include "progression/level_info.h"

namespace rr {

// What a popup is opened with. The popup manager builds the records with every field filled (the
// callbacks may be empty); popups only read them and tell them apart by their type.
struct PopupParameters {
    PopupParameters() = default;
    PopupParameters(const PopupParameters&) = default;
    PopupParameters& operator=(const PopupParameters&) = default;
    virtual ~PopupParameters() = default;
};

// The not-enough-coins warning.
struct LowMoneyPopupParameters final : PopupParameters {
    explicit LowMoneyPopupParameters(std::int64_t delta) : Delta(delta) {}

    std::int64_t Delta = 0;  ///< coins still missing (price minus balance)
};

// A general message with a title.
struct MessagePopupParameters final : PopupParameters {
    MessagePopupParameters(std::string title, std::string message)
        : Title(std::move(title)), Message(std::move(message)) {}

    std::string Title;    ///< shown as the heading
    std::string Message;  ///< shown as the body
};

// The confirmation of a car purchase.
struct OpenCarPopupParameters final : PopupParameters {
    using Callback = std::function<void(const CarInfo&)>;

    OpenCarPopupParameters(CarInfo carToOpen, Callback cancelCallback, Callback openCarCallback)
        : CarToOpen(std::move(carToOpen)),
          CancelCallback(std::move(cancelCallback)),
          OpenCarCallback(std::move(openCarCallback)) {}

    CarInfo CarToOpen;         ///< the car offered (a copy of its catalogue record)
    Callback CancelCallback;   ///< run with the car when the player cancels; may be empty
    Callback OpenCarCallback;  ///< run with the car when the player confirms; may be empty
};

// The confirmation of a level purchase.
struct OpenLevelPopupParameters final : PopupParameters {
    using Callback = std::function<void(const LevelInfo&)>;

    OpenLevelPopupParameters(LevelInfo levelToOpen, Callback cancelCallback, Callback openLevelCallback)
        : LevelToOpen(std::move(levelToOpen)),
          CancelCallback(std::move(cancelCallback)),
          OpenLevelCallback(std::move(openLevelCallback)) {}

    LevelInfo LevelToOpen;       ///< the level offered (a copy of its catalogue record)
    Callback CancelCallback;     ///< run with the level when the player cancels; may be empty
    Callback OpenLevelCallback;  ///< run with the level when the player confirms; may be empty
};

}  // namespace rr
