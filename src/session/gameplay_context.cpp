/*
 * Holds the selected car and level and mirrors their ids to stored settings through the two
 * setters. Instance restores the selections from those ids by way of the catalogues, whereas Init
 * ignores what is stored and takes the records it is given. The context keeps plain pointers to
 * the records, so these must outlive their selection.
 */
#include "session/gameplay_context.h"

#include <string>

#include "platform/loop/engine.h"
#include "platform/services/engine_services.h"
#include "platform/storage/settings_store.h"
#include "progression/cars_settings.h"
#include "progression/level_settings.h"

namespace rr {

std::unique_ptr<GameplayContext> GameplayContext::_instance;
std::weak_ptr<const void> GameplayContext::_instanceRun;

GameplayContext& GameplayContext::MakeInstance() {
    _instance = std::make_unique<GameplayContext>();
    _instanceRun = platform::EngineServices::Current().RunToken();
    return *_instance;
}

bool GameplayContext::IsInitialized() { return _instance != nullptr && !_instanceRun.expired(); }

GameplayContext& GameplayContext::Instance() {
    // A context left from an ended run fails this test and is replaced.
    if (IsInitialized()) return *_instance;
    GameplayContext& context = MakeInstance();
    const platform::SettingsStore& settings = platform::Engine::Current().Settings();
    const std::string carId = settings.GetString(kCarIdKey, "");
    if (!carId.empty()) {
        const CarsSettings* cars = CarsSettings::Instance();
        // A catalogue that cannot be loaded is treated like an unknown id. The setter is not
        // called, so the stored id survives for a later start.
        if (const CarInfo* car = cars != nullptr ? cars->GetCarInfoById(carId) : nullptr) context.SetSelectedCar(car);
    }
    const std::string levelId = settings.GetString(kLevelIdKey, "");
    if (!levelId.empty()) {
        const LevelSettings* levels = LevelSettings::Instance();
        if (const LevelInfo* level = levels != nullptr ? levels->GetLevelInfoById(levelId) : nullptr) {
            context.SetSelectedLevel(level);
        }
    }
    return context;
}

void GameplayContext::Init(const CarInfo* carInfo, const LevelInfo* levelInfo) {
    GameplayContext& context = MakeInstance();
    context.SetSelectedCar(carInfo);
    context.SetSelectedLevel(levelInfo);
}

void GameplayContext::SetSelectedCar(const CarInfo* car) {
    _selectedCar = car;
    // Only the id is stored, because a pointer means nothing after a restart.
    if (car != nullptr) platform::Engine::Current().Settings().SetString(kCarIdKey, car->Id);
}

void GameplayContext::SetSelectedLevel(const LevelInfo* level) {
    _selectedLevel = level;
    if (level != nullptr) platform::Engine::Current().Settings().SetString(kLevelIdKey, level->Id);
}

}  // namespace rr
