/*
 * Looks up records in the shared level catalogue, whose loading is left to CatalogueRoot.
 */
#include "progression/level_settings.h"

#include "progression/catalogue_reader.h"

namespace rr {

CatalogueRoot<LevelSettings> LevelSettings::_instance;

const LevelSettings* LevelSettings::Instance() {
    return _instance.Get(&CatalogueReader::LoadLevels, "level catalogue");
}

// The result points into LevelsInfo, so it must not outlive that vector.
const LevelInfo* LevelSettings::GetLevelInfoById(std::string_view levelId) const {
    for (const LevelInfo& level : LevelsInfo) {
        if (level.Id == levelId) return &level;
    }
    return nullptr;
}

}  // namespace rr
