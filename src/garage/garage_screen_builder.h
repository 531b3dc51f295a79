#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace rr {

class UIGaragePanelController;
struct GarageWorld;

/// Builds the interface of the garage over its world: the back button and the coin counter at the
/// top, the car panel and the upgrade panel, the row of upgrade category buttons, the previous and
/// next buttons beside the display car, the lock overlay, the start button and the popups. Returns
/// the screen's controller. Buttons are named for automation: "GarageBack", "GaragePrev",
/// "GarageNext", "GarageStart", "GarageUnlock", "GarageBuyUpgrade" and "UpgradeButton_<kind>"
/// ("UpgradeButton_Engine", ..., "UpgradeButton_Breaks", "UpgradeButton_Fuel").
UIGaragePanelController& BuildGarageScreen(platform::Scene& scene, const GarageWorld& world);

}  // namespace rr
