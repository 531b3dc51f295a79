#pragma once

#include <string_view>
#include <vector>

#include "progression/car_info.h"
#include "progression/catalogue_root.h"

namespace rr {

// The car catalogue, loaded on first use from "Settings/Cars/CarsSettings".
struct CarsSettings {
    static constexpr std::string_view kResourcePath = "Settings/Cars/CarsSettings";

    /// All cars in garage order; the first is the default car.
    std::vector<CarInfo> CarsInfos;

    /// The loaded catalogue, or nullptr (with a logged error) when it cannot be loaded; a failed load
    /// is tried again on the next call.
    static const CarsSettings* Instance();
    /// The first car with this id, or nullptr.
    const CarInfo* GetCarInfoById(std::string_view carId) const;

private:
    static CatalogueRoot<CarsSettings> _instance;
};

}  // namespace rr
