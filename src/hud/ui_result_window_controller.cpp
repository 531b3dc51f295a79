/*
 * Presents a finished run and commits it to the player's progress. Show fills the labels that
 * exist, activates the window, then updates the best distance, pays the coins, counts the session
 * and logs the result. It must run once per run, because every call pays the coins. ToGarage and
 * Restart commit nothing themselves; they log an event and ask the loader for a scene.
 */
#include "hud/ui_result_window_controller.h"

#include <string>

#include "platform/ui/text.h"
#include "progression/analytics_manager.h"
#include "progression/app_stat.h"
#include "progression/inventory_service.h"
#include "progression/level_info.h"
#include "session/gameplay_context.h"
#include "shell/localize.h"
#include "shell/scene_loader.h"
#include "shell/scene_names.h"

namespace rr {

namespace {
// The distance line ends with the Cyrillic capital Em (U+041C) in every language.
constexpr const char* kDistanceUnit = "\xD0\x9C";

const char* TitleKey(GameResult result) {
    switch (result) {
        case GameResult::OutOfFuel:
            return "ResultOutOfFuel";
        case GameResult::LevelComplete:
            return "ResultLevelCompleted";
        case GameResult::UpsideDown:
            return "ResultUpsideDown";
    }
    // Reached only by a value outside the three cases, which then gets the out-of-fuel title.
    return "ResultOutOfFuel";
}
}  // namespace

void UIResultWindowController::Show(int earnedCoins, int distance, GameResult levelResult) {
    _earnedCoins = earnedCoins;
    if (_coinsText != nullptr) _coinsText->SetText(std::to_string(earnedCoins));
    if (_distanceText != nullptr) {
        _distanceText->SetText(Localize("ResultDistance") + ": " + std::to_string(distance) + kDistanceUnit);
    }
    if (_titleText != nullptr) _titleText->SetText(Localize(TitleKey(levelResult)));
    GetGameObject().SetActive(true);

    InventoryService& inventory = InventoryService::Instance();
    const LevelInfo* level = GameplayContext::Instance().SelectedLevel();
    // The best distance first: paying the coins saves the whole inventory, this included.
    if (level != nullptr) {
        // Only a longer run replaces the record: with 300 stored, a run of 412 stores 412, while
        // 250 or 300 changes nothing. A level without a progress entry is skipped.
        if (LevelProgress* progress = inventory.GetLevelProgress(level->Id);
            progress != nullptr && progress->ReachedDistance < distance) {
            progress->ReachedDistance = distance;
        }
    }
    inventory.GiveCurrency("Coin", earnedCoins);
    AppStat::CompleteGameplaySession();
    // With no level selected the coins are still paid and the event is still sent, its name just
    // ends without an id.
    const std::string levelId = level != nullptr ? level->Id : std::string();
    AnalyticsManager::LogEvent("ComleteLevel" + levelId, "Result", std::string(ToString(levelResult)),
                               "Distance", distance);
}

void UIResultWindowController::ToGarage() {
    AnalyticsManager::LogEvent("FinishGotoGarage");
    SceneLoader::Instance().LoadLevel(scenes::kGarageMenu, true);
}

void UIResultWindowController::Restart() {
    AnalyticsManager::LogEvent("FinishRestart");
    const LevelInfo* level = GameplayContext::Instance().SelectedLevel();
    // The click has been logged by now, but without a selected level there is no scene to load.
    if (level == nullptr) return;
    SceneLoader::Instance().LoadLevel(level->SceneName, true);
}

void UIResultWindowController::Hide() {
    GetGameObject().SetActive(false);
}

}  // namespace rr
