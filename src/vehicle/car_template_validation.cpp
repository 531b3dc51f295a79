/*
 * Walks the car catalogue and collects content problems as text instead of stopping at the first.
 * Each car passes through a chain of steps, namely resolve the file, read its text, parse the JSON
 * and build the template, and a failed step ends that car's checks because the next needs its
 * result. A car that gets through has its six upgrade kinds compared with the catalogue. All steps
 * append to the caller's one list, whose growth decides the result.
 */
#include "vehicle/car_template_validation.h"

#include <optional>

#include "platform/loop/engine.h"
#include "platform/resources/resources.h"
#include "platform/serial/json.h"
#include "platform/storage/atomic_file.h"
#include "progression/car_info.h"
#include "progression/cars_settings.h"
#include "vehicle/car_template_reader.h"

namespace rr {

namespace {

// The kind string is both the label in the messages and the key passed to UpgradeId, so it must be
// one that UpgradeId accepts.
void CheckLadder(const CarTemplate& car, const char* kind, std::size_t variants, const std::vector<UpgradeInfo>& ladder,
                 const std::string& file, std::vector<std::string>& problems) {
    if (variants != ladder.size()) {
        problems.push_back(file + ": " + kind + ": " + std::to_string(variants) + " variants, the catalogue ladder has " +
                           std::to_string(ladder.size()));
    }
    // Compares only the positions both lists have, so a count mismatch still gets its ids checked:
    // 3 variants against a ladder of 4 give one count line, then comparisons at 0, 1 and 2.
    for (std::size_t n = 0; n < std::min(variants, ladder.size()); ++n) {
        if (car.UpgradeId(kind, n) != ladder[n].Id) {
            problems.push_back(file + ": " + kind + "[" + std::to_string(n) + "]: is '" + car.UpgradeId(kind, n) +
                               "', the catalogue has '" + ladder[n].Id + "'");
        }
    }
}

void CheckCar(const CarInfo& info, std::vector<std::string>& problems) {
    const std::string path = std::string(CarInfo::kTemplateFolder) + info.Id;
    const std::optional<std::filesystem::path> file =
        platform::Engine::Current().GetResources().Resolve(path, {".json"});
    if (!file) {
        problems.push_back(path + ".json: no car template for the car '" + info.Id + "'");
        return;
    }
    const std::string name = file->string();
    const std::optional<std::string> text = platform::ReadFileText(*file, platform::kContentFileMaxBytes);
    std::string error;
    // A file that could not be read skips the parser, so its problem line carries no detail after
    // "not readable JSON".
    const std::optional<platform::Json> json = text ? platform::ParseJson(*text, &error) : std::nullopt;
    if (!json) {
        problems.push_back(name + ": not readable JSON " + error);
        return;
    }
    const std::optional<CarTemplate> car = ReadCarTemplate(*json, info.Id, &error);
    if (!car) {
        problems.push_back(name + ": " + error);
        return;
    }
    CheckLadder(*car, "Engine", car->Engine.size(), info.EngineUpgradesInfo, name, problems);
    CheckLadder(*car, "Transmission", car->Transmission.size(), info.TransmissionUpgradesInfo, name, problems);
    CheckLadder(*car, "Suspension", car->Suspension.size(), info.SuspensionUpgradesInfo, name, problems);
    CheckLadder(*car, "Wheels", car->Wheels.size(), info.WheelsUpgradesInfo, name, problems);
    CheckLadder(*car, "Breaks", car->Breaks.size(), info.BreaksUpgradesInfo, name, problems);
    CheckLadder(*car, "Fuel", car->Fuel.size(), info.FuelUpgradesInfo, name, problems);
}

}  // namespace

bool ValidateCarTemplates(std::vector<std::string>& problems) {
    // The list may arrive with earlier problems in it, so success means no growth: 2 entries
    // before and 2 after return true.
    const std::size_t before = problems.size();
    const CarsSettings* catalogue = CarsSettings::Instance();
    if (catalogue == nullptr) {
        problems.push_back(std::string(CarsSettings::kResourcePath) + ": the car catalogue does not load");
        return false;
    }
    for (const CarInfo& car : catalogue->CarsInfos) CheckCar(car, problems);
    return problems.size() == before;
}

}  // namespace rr
