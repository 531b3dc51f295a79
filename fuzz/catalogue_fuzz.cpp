// libFuzzer target for the catalogue reader (cars, levels, upgrade categories), in both the game's and
// the content check's strictness: any JSON must be read or refused without a crash.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/serial/json.h"
#include "progression/catalogue_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<platform::Json> json =
        platform::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json) return 0;
    for (const rr::CatalogueReadMode mode : {rr::CatalogueReadMode::Load, rr::CatalogueReadMode::Validate}) {
        std::vector<rr::CatalogueProblem> problems;
        (void)rr::CatalogueReader::ReadCars(*json, mode, problems);
        (void)rr::CatalogueReader::ReadLevels(*json, mode, problems);
        (void)rr::CatalogueReader::ReadUpgrades(*json, mode, problems);
    }
    return 0;
}
