/*
 * Keeps one hidden instance per loadable catalogue car and switches on the one in focus. Init has
 * to run before SetCar, which searches the instances Init collected. A purchased upgrade re-runs
 * the set-up of the shown car.
 */
#include "garage/ui_car_selector.h"

#include "platform/objects/game_object.h"
#include "progression/car_info.h"
#include "progression/cars_settings.h"
#include "vehicle/car_controller.h"

namespace rr {

void UICarSelector::OnEnable() {
    _upgradePurchased.Add([this](const std::string& carId, const std::string& upgradeId) {
        OnUpgradePurchased(carId, upgradeId);
    });
}

void UICarSelector::OnDisable() {
    _upgradePurchased.Remove();
}

void UICarSelector::Init() {
    _carsInstances.clear();
    _currentCarController = nullptr;
    const CarsSettings* cars = CarsSettings::Instance();
    if (cars == nullptr) return;
    for (const CarInfo& car : cars->CarsInfos) {
        CarController* controller = car.InstantiateCar();
        // Failed cars are left out, so the loops over the list need no null check; its indices can
        // then differ from catalogue indices.
        if (controller == nullptr) continue;
        controller->GetGameObject().SetActive(false);
        controller->SetGarageMode();
        PlaceOnSpot(*controller);
        _carsInstances.push_back(controller);
    }
}

void UICarSelector::SetCar(const CarInfo* focusedCar, bool reinitCar) {
    // Hiding the whole list first means at most one car is on, and that no car is left showing
    // when the focus is null or has no instance.
    for (CarController* car : _carsInstances) {
        PlaceOnSpot(*car);
        car->GetGameObject().SetActive(false);
    }
    _currentCarController = nullptr;
    if (focusedCar == nullptr) return;
    for (CarController* car : _carsInstances) {
        if (car->Id == focusedCar->Id) {
            _currentCarController = car;
            break;
        }
    }
    if (_currentCarController == nullptr) return;
    _currentCarController->GetGameObject().SetActive(true);
    if (reinitCar) _currentCarController->Init();
}

void UICarSelector::OnUpgradePurchased(const std::string& carId, const std::string& /*upgradeId*/) {
    // An upgrade for another car changes nothing here; that car is set up again when SetCar
    // selects it with reinitCar true.
    if (_currentCarController != nullptr && carId == _currentCarController->Id) _currentCarController->Init();
}

void UICarSelector::PlaceOnSpot(CarController& car) const {
    platform::Transform& transform = car.GetTransform();
    // Without a spot the car keeps its position and is just turned upright.
    if (_spawnObject != nullptr) transform.SetPosition(_spawnObject->GetTransform().Position());
    transform.SetRotation(0.0f);
}

}  // namespace rr
