/*
 * Answers a level's progress questions from the inventory service, which is created if none exists
 * yet, and looks up its display name.
 */
#include "progression/level_info.h"

#include "platform/localization/localization.h"
#include "platform/loop/engine.h"
#include "progression/inventory_service.h"
#include "progression/level_progress.h"

namespace rr {

int LevelInfo::ReachedDistance() const {
    const LevelProgress* progress = InventoryService::Instance().GetLevelProgress(Id);
    return progress != nullptr ? progress->ReachedDistance : 0;
}

int LevelInfo::ReachedCup() const {
    const int reached = ReachedDistance();
    // Tested from gold down, so a distance past several cups gives the highest one.
    if (reached >= GoldCupDistance) return 3;
    if (reached >= SilverCupDistance) return 2;
    if (reached >= BronzeCupDistance) return 1;
    return 0;
}

std::string LevelInfo::GetLocalizedName() const {
    return platform::Engine::Current().GetLocalization().Text(LocalizationKey);
}

}  // namespace rr
