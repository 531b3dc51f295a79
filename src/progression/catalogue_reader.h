#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/json.h"
#include "progression/cars_settings.h"
#include "progression/level_settings.h"
#include "progression/upgrade_settings.h"

namespace rr {

// One fault found in a catalogue file: where (a member path such as "CarsInfos[2].Price") and what.
struct CatalogueProblem {
    std::string member;   ///< path of the member inside the file; empty for the file as a whole
    std::string message;  ///< what is wrong with it
};

// How strictly catalogue JSON is read.
enum class CatalogueReadMode {
    Load,      ///< the game's reading: a missing member keeps its default
    Validate,  ///< content checking: a missing member is reported too
};

// Reads the catalogue files into their roots. Content format (members by field name):
//   CarsSettings:    {"CarsInfos":[{"Id":"Jeep","Price":0,"RewardAdsValue":50,"Currency":"Coin",
//                     "NameLocalizationKey":"...","DescriptionLocalizationKey":"...",
//                     "EngineUpgradesInfo":[{"Id":"Jeep_Engine_0","Price":0},...], ... six ladders}]}
//   LevelSettings:   {"LevelsInfo":[{"Id":"Meadow","LocalizationKey":"...","Price":0,"Currency":"Coin",
//                     "SceneName":"Level_Meadow","BronzeCupDistance":150,"BronzeCupReward":100,...}]}
//   UpgradeSettings: {"UpgradeTypeInfos":[{"UpgradeType":"Engine","TitleKey":"...","DescKey":"..."}]}
// A currency is written as its asset's name; an upgrade category by its name. Unknown members are
// ignored. A record with a member of the wrong type, or without an Id, is left out and reported; so
// is, in the game's reading, a level whose cup distances do not rise (0 < bronze < silver < gold);
// a file whose top level is not an object holding the record list gives no root at all.
class CatalogueReader {
public:
    static std::optional<CarsSettings> ReadCars(const platform::Json& json, CatalogueReadMode mode,
                                                std::vector<CatalogueProblem>& problems);
    static std::optional<LevelSettings> ReadLevels(const platform::Json& json, CatalogueReadMode mode,
                                                   std::vector<CatalogueProblem>& problems);
    static std::optional<UpgradeSettings> ReadUpgrades(const platform::Json& json, CatalogueReadMode mode,
                                                       std::vector<CatalogueProblem>& problems);

    /// Load the roots through the running engine's resources; each problem is logged with the file
    /// and the member. nullptr when the file is missing or unusable.
    static std::shared_ptr<const CarsSettings> LoadCars();
    static std::shared_ptr<const LevelSettings> LoadLevels();
    static std::shared_ptr<const UpgradeSettings> LoadUpgrades();

    /// "<resource path>.json", the file a catalogue resource path names.
    static std::string FileName(std::string_view resourcePath) { return std::string(resourcePath) + ".json"; }
    /// "<file>: <member>: <message>" (or "<file>: <message>" for the file as a whole).
    static std::string Describe(std::string_view file, const CatalogueProblem& problem);
};

}  // namespace rr
