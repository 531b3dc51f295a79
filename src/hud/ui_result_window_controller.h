#pragma once

#include "platform/objects/component.h"
#include "session/gameplay_state.h"

namespace platform::ui {
class Text;
}

namespace rr {

// The labels of the result window, set with the scene.
struct UIResultWindowControllerDef {
    platform::ui::Text* DistanceText = nullptr;  ///< "Distance: 412М"
    platform::ui::Text* CoinsText = nullptr;     ///< the coins earned in the run
    platform::ui::Text* TitleText = nullptr;     ///< why the run ended
};

// The window that ends a run. Showing it commits the run: the level's best distance is raised,
// the earned coins go into the balance (which saves the inventory, best distance included), one
// more finished run is counted and the analytics event is sent. Its buttons lead to the garage or
// play the level again, through the loader scene. Lives on the window's own object.
class UIResultWindowController final : public platform::Component {
public:
    explicit UIResultWindowController(UIResultWindowControllerDef def = {})
        : _distanceText(def.DistanceText), _coinsText(def.CoinsText), _titleText(def.TitleText) {}

    /// Shows the run's outcome and commits it; called once per run when it ends.
    void Show(int earnedCoins, int distance, GameResult levelResult);
    /// To the garage with the loader scene.
    void ToGarage();
    /// The selected level again, with the loader scene.
    void Restart();
    /// Only hides the window.
    void Hide();

    /// The coins passed to Show.
    int EarnedCoins() const { return _earnedCoins; }

private:
    platform::ui::Text* _distanceText;
    platform::ui::Text* _coinsText;
    platform::ui::Text* _titleText;
    int _earnedCoins = 0;
};

}  // namespace rr
