#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/storage/temporary_directory.h"
#include "support/headless_engine.h"

namespace platform {
class GameObject;
}

namespace rr {
class CarController;
class UIGaragePanelController;
}  // namespace rr

namespace rr::testing {

// The game's own assets with a car catalogue of the test's own, in a temporary folder.
//
// The default catalogue, in garage order:
//   Alpha  free; the Jeep's template. Engine Alpha_Engine_0..3 at 0, 100, 200, 300; Transmission the
//          stock part only; Suspension 0..3 at 0, 50, 60, 70; Wheels 0..3 at 0, 150, 250, 350 (the
//          wheel sets grow); Breaks 0..2 at 0, 40, 80; Fuel Alpha_Fuel_0..6 at 0, 10, ..., 60 (six
//          steps: more than a button's five marks).
//   Beta   500 coins; the Buggy's template. Every ladder Beta_<kind>_0 at 0 and _1 at 100.
//   Ghost  100 coins; no template.
class GarageAssets {
public:
    explicit GarageAssets(const std::string& catalogueJson = DefaultCatalogue());
    GarageAssets(const GarageAssets&) = delete;
    GarageAssets& operator=(const GarageAssets&) = delete;

    const std::filesystem::path& Root() const { return _folder.Path(); }

    static std::string DefaultCatalogue();
    /// A catalogue of Alpha alone.
    static std::string SingleCarCatalogue();

private:
    platform::TemporaryDirectory _folder{"rr-garage-assets"};
};

// A headless engine over such assets with the garage scene loaded.
class GarageScreen {
public:
    explicit GarageScreen(const GarageAssets& assets, int screenWidth = 1920, int screenHeight = 1080,
                          const std::filesystem::path& dataDirectory = {});
    /// Over the game's own assets, with every scene of the game registered.
    explicit GarageScreen(const HeadlessOptions& options);

    HeadlessEngine& Headless() { return _headless; }
    /// Loads "GarageMenu" through the scene loader and runs its first frames; false when it did not
    /// become the active scene.
    bool Open();
    /// The screen's controller; nullptr before Open.
    UIGaragePanelController* Garage() const;
    /// The object with this name anywhere in the loaded scenes, shown or hidden ("Parent/Child" names a
    /// child of the first such parent); nullptr if none.
    platform::GameObject* Object(const std::string& name) const;
    /// The object is there and shown.
    bool Shown(const std::string& name) const;
    /// A tap on the named object through the interface (false when nothing took it), then a frame.
    bool Tap(const std::string& name);
    /// The label text of the named object.
    std::string TextOf(const std::string& name) const;
    /// The display car shown, or nullptr.
    CarController* ShownCar() const;

private:
    mutable HeadlessEngine _headless;  // lookups read the engine
};

}  // namespace rr::testing
