#pragma once

#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/ui/component_ref.h"
#include "platform/ui/pointer_handlers.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace rr {

struct LevelInfo;
class UILevelScrollController;

// The parts of a level card, made when the card is built.
struct UILevelViewDef {
    platform::Color DisableColor{0.45f, 0.47f, 0.55f, 1.0f};  ///< icon tint of a level not owned
    float UnlockAnimationTime = 0.5f;                         ///< seconds of each unlock tween
    float UnlockAnimationDelay = 0.25f;                       ///< seconds before the unlock tweens
    platform::ui::Image* IconImage = nullptr;                 ///< the level's picture
    platform::ui::Text* ResultLabel = nullptr;                ///< best distance (owned levels)
    platform::ui::Text* TitleLabel = nullptr;                 ///< the level's name
    platform::ui::Text* PriceLabel = nullptr;                 ///< the price (levels not owned)
    platform::GameObject* Locker = nullptr;                   ///< the lock overlay (levels not owned)
    platform::GameObject* RewardPanel = nullptr;              ///< the cups panel (owned levels)
    std::vector<platform::GameObject*> RewardObjects;         ///< cups: bronze, silver, gold
};

// One card of the level strip: the level's icon and name, and either its price under a lock (not
// owned) or its best distance and the cups won (owned). A card whose level is bought while it is
// shown plays the unlock animation. Tapping a card that is not focused scrolls the strip to it;
// tapping the focused card opens the garage for an owned level or starts buying a locked one.
class UILevelView final : public platform::Component, public platform::ui::PointerClickHandler {
public:
    static constexpr const char* kIconFolder = "Objects/Levels/";

    explicit UILevelView(const UILevelViewDef& def);

    /// The level is not owned.
    bool IsLocked = false;

    /// The level shown (a catalogue record), or nullptr.
    const LevelInfo* GetLevelInfo() const { return _levelInfo; }
    /// Shows this level (refreshes the card without animation).
    void SetLevelInfo(const LevelInfo* levelInfo);
    /// Refreshes the card from the catalogue and the inventory, with the unlock animation when asked.
    void UpdateView(bool animated);
    /// Half the card's width in canvas units, truncated.
    int GetOffset() const;

    /// A tap: focus this card, or open or buy its level when it is focused.
    void OnPointerClick(const platform::ui::PointerEvent& event) override;

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void PlayUnlockAnimation();
    void ShowTexts();

    platform::Color _disableColor;
    float _unlockAnimationTime = 0.5f;   // seconds
    float _unlockAnimationDelay = 0.25f; // seconds
    platform::ui::ComponentRef<platform::ui::Image> _iconImage;
    platform::ui::ComponentRef<platform::ui::Text> _resultLabel;
    platform::ui::ComponentRef<platform::ui::Text> _titleLabel;
    platform::ui::ComponentRef<platform::ui::Text> _priceLabel;
    platform::GameObject* _locker = nullptr;
    platform::GameObject* _rewardPanel = nullptr;
    std::vector<platform::GameObject*> _rewardObjects;
    const LevelInfo* _levelInfo = nullptr;
    UILevelScrollController* _levelsScrollController = nullptr;
    platform::SubscriptionId _levelPurchased = 0;
    int _languageHandler = 0;
};

}  // namespace rr
