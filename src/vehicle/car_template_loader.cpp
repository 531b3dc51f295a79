/*
 * Loads a car file in three steps, from text to JSON to CarTemplate, and wraps the result in a
 * recipe that builds the car when asked. A failure in any step is logged and gives null, so no
 * partly read car leaves here.
 */
#include "vehicle/car_template_loader.h"

#include <optional>
#include <string>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/resources/resources.h"
#include "platform/serial/json.h"
#include "platform/storage/atomic_file.h"
#include "vehicle/car_template_builder.h"
#include "vehicle/car_template_reader.h"

namespace rr {

std::shared_ptr<platform::ObjectTemplate> LoadCarTemplate(const std::filesystem::path& file) {
    const std::optional<std::string> text = platform::ReadFileText(file, platform::kContentFileMaxBytes);
    if (!text) {
        platform::Log::Error("Car template '" + file.string() + "' cannot be read");
        return nullptr;
    }
    std::string error;
    const std::optional<platform::Json> json = platform::ParseJson(*text, &error);
    if (!json) {
        platform::Log::Error("Car template '" + file.string() + "' is not JSON: " + error);
        return nullptr;
    }
    // "Truck.json" gives the car id "Truck", which the file's Id member has to match.
    std::optional<CarTemplate> car = ReadCarTemplate(*json, file.stem().string(), &error);
    if (!car) {
        platform::Log::Error("Car template '" + file.string() + "': " + error);
        return nullptr;
    }
    auto shared = std::make_shared<const CarTemplate>(std::move(*car));
    auto recipe = std::make_shared<platform::ObjectTemplate>();
    recipe->name = shared->Id;
    // The lambda shares ownership of the records, so they live as long as the recipe needs them.
    recipe->build = [shared](platform::GameObject& root) { BuildCar(*shared, root); };
    return recipe;
}

void RegisterCarTemplateLoader(platform::Resources& resources) {
    resources.RegisterLoader<platform::ObjectTemplate>(LoadCarTemplate, {".json"});
}

}  // namespace rr
