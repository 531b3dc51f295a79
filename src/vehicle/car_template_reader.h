#pragma once

#include <optional>
#include <string>

#include "platform/serial/json.h"
#include "vehicle/car_template.h"

namespace rr {

// Reads the JSON of a car template (the format is in car_template_loader.h) into its records and
// checks the car's invariants: at least one axle, every upgrade list between 1 and 6 entries, one
// wheel and one spring per axle in every wheel set and suspension, and a driven axle in every
// transmission. None, with error naming the member, when the JSON is not of that shape.
std::optional<CarTemplate> ReadCarTemplate(const platform::Json& json, const std::string& carId,
                                           std::string* error = nullptr);

}  // namespace rr
