#pragma once

#include <string>

#include "platform/objects/component.h"
#include "platform/routines/routine.h"
#include "platform/tweens/tweens.h"

namespace platform::ui {
class Text;
}

namespace rr {

// The labels of the reward pop-ups, set with the scene.
struct UIRewardControllerDef {
    platform::ui::Text* BronzePointLabel = nullptr;  ///< the bronze reward's pop-up
    platform::ui::Text* SilverPointLabel = nullptr;  ///< the silver reward's pop-up, also the gold one's
    platform::ui::Text* AirTimeLabel = nullptr;      ///< hidden at the start; no flow of the game shows it
    platform::ui::Text* CountLabel = nullptr;        ///< hidden at the start; no flow of the game shows it
};

// Pops up a short label for each cup won in the run: the cup's name and " +" and its coins. The
// label grows in over 0.1 s and hides 2 s later (game time). The gold cup uses the silver label.
class UIRewardController final : public platform::Component {
public:
    explicit UIRewardController(UIRewardControllerDef def = {})
        : _bronzePointLabel(def.BronzePointLabel),
          _silverPointLabel(def.SilverPointLabel),
          _airTimeLabel(def.AirTimeLabel),
          _countLabel(def.CountLabel) {}

    void ShowBronzeCupReward(int rewardValue);
    void ShowSilverCupReward(int rewardValue);
    void ShowGoldCupReward(int rewardValue);
    /// Writes "+" and the value into the count label and leaves the air-time label hidden; the game
    /// pays nothing for air time, so nothing calls it.
    void ShowAirTimeReward(int rewardValue);

private:
    void OnStart() override;
    void ShowReward(platform::ui::Text* label, const std::string& text, platform::TweenHandle& tween,
                    int rewardValue);
    platform::Routine HideLater(platform::GameObject* label);

    platform::ui::Text* _bronzePointLabel;
    platform::ui::Text* _silverPointLabel;
    platform::ui::Text* _airTimeLabel;
    platform::ui::Text* _countLabel;
    platform::TweenHandle _airTimeTween;
    platform::TweenHandle _bronzeCupTween;
    platform::TweenHandle _silverCupTween;
    std::string _bronzeCupText;
    std::string _silverCupText;
    std::string _goldCupText;
};

}  // namespace rr
