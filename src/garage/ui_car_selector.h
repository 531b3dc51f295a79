#pragma once

#include <string>
#include <vector>

#include "garage/inventory_handler.h"
#include "platform/objects/component.h"

namespace platform {
class GameObject;
}

namespace rr {

struct CarInfo;
class CarController;

// The garage's car display: one instance of every catalogue car, in catalogue order, of which only
// the car in focus is shown, standing upright on the display spot. A bought upgrade is fitted to the
// shown car at once.
class UICarSelector final : public platform::Component {
public:
    /// spawnObject marks the display spot: every car stands at its position.
    explicit UICarSelector(platform::GameObject* spawnObject) : _spawnObject(spawnObject) {}

    /// Builds a hidden display instance of every catalogue car (a car whose template does not load
    /// gets none).
    void Init();
    /// Puts every instance back on the spot, upright and hidden, then shows the instance of this car
    /// (re-running its set-up when reinitCar is true). A car without an instance shows nothing.
    void SetCar(const CarInfo* focusedCar, bool reinitCar);

    /// The instances, in catalogue order.
    const std::vector<CarController*>& CarsInstances() const { return _carsInstances; }
    /// The instance shown, or nullptr.
    CarController* CurrentCarController() const { return _currentCarController; }

private:
    void OnEnable() override;
    void OnDisable() override;

    void OnUpgradePurchased(const std::string& carId, const std::string& upgradeId);
    void PlaceOnSpot(CarController& car) const;

    platform::GameObject* _spawnObject;
    std::vector<CarController*> _carsInstances;
    CarController* _currentCarController = nullptr;

    InventoryHandler<const std::string&, const std::string&> _upgradePurchased{
        &InventoryService::OnUpgradePurchased};
};

}  // namespace rr
