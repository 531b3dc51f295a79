/*
 * Fills the one shared catalogue through CatalogueReader::LoadCars and finds cars in it by a
 * linear scan in list order, keeping no index.
 */
#include "progression/cars_settings.h"

#include "progression/catalogue_reader.h"

namespace rr {

CatalogueRoot<CarsSettings> CarsSettings::_instance;

const CarsSettings* CarsSettings::Instance() {
    return _instance.Get(&CatalogueReader::LoadCars, "car catalogue");
}

const CarInfo* CarsSettings::GetCarInfoById(std::string_view carId) const {
    for (const CarInfo& car : CarsInfos) {
        if (car.Id == carId) return &car;
    }
    return nullptr;
}

}  // namespace rr
