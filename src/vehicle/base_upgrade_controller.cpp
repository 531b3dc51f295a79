/*
 * Identifies an upgrade by its object's name and switches that whole object, so renaming it
 * changes the id.
 */
#include "vehicle/base_upgrade_controller.h"

#include "platform/objects/game_object.h"

namespace rr {

const std::string& BaseUpgradeController::Id() const { return GetGameObject().Name(); }

void BaseUpgradeController::Disable() { GetGameObject().SetActive(false); }

void BaseUpgradeController::Enable() { GetGameObject().SetActive(true); }

}  // namespace rr
