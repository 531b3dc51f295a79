/*
 * Prepares a disposable copy of the game's assets and drives the garage scene over it without a
 * window. GarageAssets copies the assets, replaces the catalogue and clones car templates under
 * test ids; GarageScreen starts an engine on that folder and registers its scenes. After Open,
 * tests find objects by name, tap them and read their labels, and each lookup asks the engine
 * again, so nothing goes stale between frames. The assets must outlive the screen built on them,
 * because the engine reads from their temporary folder.
 */
#include "garage_fixture.h"

#include <fstream>
#include <sstream>

#include "garage/garage_scene.h"
#include "garage/ui_car_selector.h"
#include "garage/ui_garage_panel_controller.h"
#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/resources/resources.h"
#include "platform/scenes/scene.h"
#include "platform/scenes/scene_manager.h"
#include "platform/serial/json.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "app/game_scenes.h"
#include "shell/scene_loader.h"
#include "shell/scene_names.h"

namespace rr::testing {

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // function returns. Truncation matters for the catalogue, which replaces a copied file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A car template of the game under another car id (its variants are named after the id).
void CopyTemplate(const std::filesystem::path& root, const std::string& from, const std::string& id) {
    // Reads the source template from the temporary root, so the assets must already have been
    // copied there.
    std::optional<platform::Json> json =
        platform::ParseJson(ReadText(root / "Objects/Cars" / (from + ".json")));
    // A template that does not parse is skipped without a message; the car is then left without
    // one, just like Ghost.
    if (!json) return;
    (*json)["Id"] = id;
    WriteText(root / "Objects/Cars" / (id + ".json"), platform::DumpJson(*json, 2));
}

// Numbers the parts from 0 in the order of the prices: Ladder("Alpha", "Wheels", {0, 150}) gives
// Alpha_Wheels_0 at 0 and Alpha_Wheels_1 at 150. The lists used here start with 0, the stock part.
platform::Json Ladder(const std::string& car, const std::string& kind, std::initializer_list<int> prices) {
    platform::Json ladder = platform::Json::array();
    int n = 0;
    for (const int price : prices) {
        ladder.push_back({{"Id", car + "_" + kind + "_" + std::to_string(n++)}, {"Price", price}});
    }
    return ladder;
}

// Fills in what the test cars share. The upgrade ladders are left to the caller, and Simple also
// replaces the two localization keys.
platform::Json Car(const std::string& id, int price) {
    return {{"Id", id},
            {"Price", price},
            {"RewardAdsValue", 10},
            {"Currency", "Coin"},
            {"NameLocalizationKey", "CarJeepName"},
            {"DescriptionLocalizationKey", "CarJeepDescription"}};
}

platform::Json Alpha() {
    platform::Json car = Car("Alpha", 0);
    car["EngineUpgradesInfo"] = Ladder("Alpha", "Engine", {0, 100, 200, 300});
    car["TransmissionUpgradesInfo"] = Ladder("Alpha", "Transmission", {0});
    car["SuspensionUpgradesInfo"] = Ladder("Alpha", "Suspension", {0, 50, 60, 70});
    car["WheelsUpgradesInfo"] = Ladder("Alpha", "Wheels", {0, 150, 250, 350});
    car["BreaksUpgradesInfo"] = Ladder("Alpha", "Breaks", {0, 40, 80});
    car["FuelUpgradesInfo"] = Ladder("Alpha", "Fuel", {0, 10, 20, 30, 40, 50, 60});
    return car;
}

// One price list serves all six ladders. Any id other than Beta gets the truck's texts.
platform::Json Simple(const std::string& id, int price, std::initializer_list<int> prices) {
    platform::Json car = Car(id, price);
    car["NameLocalizationKey"] = id == "Beta" ? "CarBuggyName" : "CarTruckName";
    car["DescriptionLocalizationKey"] = id == "Beta" ? "CarBuggyDescription" : "CarTruckDescription";
    // Each word builds both the catalogue key and the part ids, so its spelling must match the
    // keys the game reads, "Breaks" included.
    for (const char* kind : {"Engine", "Transmission", "Suspension", "Wheels", "Breaks", "Fuel"}) {
        car[std::string(kind) + "UpgradesInfo"] = Ladder(id, kind, prices);
    }
    return car;
}

}  // namespace

std::string GarageAssets::DefaultCatalogue() {
    platform::Json root;
    // The array order is the browsing order: Alpha is focused first and Ghost is the last car.
    root["CarsInfos"] =
        platform::Json::array({Alpha(), Simple("Beta", 500, {0, 100}), Simple("Ghost", 100, {0})});
    return platform::DumpJson(root, 2);
}

std::string GarageAssets::SingleCarCatalogue() {
    platform::Json root;
    root["CarsInfos"] = platform::Json::array({Alpha()});
    return platform::DumpJson(root, 2);
}

// The order of steps matters: the full copy comes first, since it would otherwise overwrite the
// test catalogue, and the templates are cloned from the copied files.
GarageAssets::GarageAssets(const std::string& catalogueJson) {
    const std::filesystem::path root = _folder.Path();
    std::filesystem::copy(
        platform::Resources::DefaultAssetsRoot(), root,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    WriteText(root / "Settings/Cars/CarsSettings.json", catalogueJson);
    // Only Alpha and Beta get a template. Leaving Ghost out is what makes it a car without a
    // display instance.
    CopyTemplate(root, "Jeep", "Alpha");
    CopyTemplate(root, "Buggy", "Beta");
}

namespace {
HeadlessOptions OptionsFor(const GarageAssets& assets, int width, int height,
                           const std::filesystem::path& data) {
    HeadlessOptions options;
    options.assetsRoot = assets.Root();
    options.screenWidth = width;
    options.screenHeight = height;
    options.dataDirectory = data;
    return options;
}
}  // namespace

// Registers the garage scene alone. A test that leaves for another scene needs the constructor
// below, which registers the whole game's content.
GarageScreen::GarageScreen(const GarageAssets& assets, int screenWidth, int screenHeight,
                           const std::filesystem::path& dataDirectory)
    : _headless(OptionsFor(assets, screenWidth, screenHeight, dataDirectory)) {
    RegisterGarageMenu(_headless.Engine().Scenes());
}

GarageScreen::GarageScreen(const HeadlessOptions& options) : _headless(options) {
    RegisterGameContent(_headless.Engine());
}

// The load runs over several frames, so the engine is stepped until the loader is idle or ten
// seconds have passed. The name check also catches a load that ended in a different scene.
bool GarageScreen::Open() {
    SceneLoader::Instance().LoadLevel(scenes::kGarageMenu, false);
    const bool loaded = _headless.StepUntil([] { return !SceneLoader::Instance().InProgress(); }, 10.0f);
    _headless.StepFrames(2);
    return loaded && _headless.Engine().Scenes().ActiveScene().Name() == scenes::kGarageMenu;
}

UIGaragePanelController* GarageScreen::Garage() const {
    return _headless.Engine().FindObjectOfType<UIGaragePanelController>();
}

platform::GameObject* GarageScreen::Object(const std::string& name) const {
    // "Parent/Child/..." walks down from the first object named Parent.
    const std::size_t slash = name.find('/');
    // Without a slash the position is npos, so substr returns the whole name and the walk below is
    // skipped.
    const std::string first = name.substr(0, slash);
    platform::GameObject* found = nullptr;
    platform::SceneManager& scenes = _headless.Engine().Scenes();
    for (std::size_t s = 0; s < scenes.LoadedCount() && found == nullptr; ++s)
        found = scenes.LoadedScene(s).Find(first);
    // For "A/B/C" the first pass has at 1 and next 3 and takes one character, B; the second finds
    // no further slash, takes the rest, C, and ends. A missing child ends the walk with nullptr.
    for (std::size_t at = slash; found != nullptr && at != std::string::npos;) {
        const std::size_t next = name.find('/', at + 1);
        found = found->FindChild(
            name.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
        at = next;
    }
    return found;
}

// Asks for the state in the hierarchy, so an object that is active itself but sits under a hidden
// parent counts as not shown.
bool GarageScreen::Shown(const std::string& name) const {
    const platform::GameObject* object = Object(name);
    return object != nullptr && object->ActiveInHierarchy();
}

// A missing object returns false without running a frame. Otherwise one frame follows even when
// nothing took the click, so the caller reads the screen after it has reacted.
bool GarageScreen::Tap(const std::string& name) {
    platform::GameObject* object = Object(name);
    if (object == nullptr) return false;
    const bool taken = platform::ui::UiSystem::Current().Click(*object);
    _headless.StepFrames(1);
    return taken;
}

std::string GarageScreen::TextOf(const std::string& name) const {
    const platform::GameObject* object = Object(name);
    const auto* text = object != nullptr ? object->GetComponent<platform::ui::Text>() : nullptr;
    // A missing object or label yields a text with the name in it, so a failed comparison says
    // what was looked for.
    return text != nullptr ? text->GetText() : "<no label " + name + ">";
}

CarController* GarageScreen::ShownCar() const {
    const auto* selector = _headless.Engine().FindObjectOfType<UICarSelector>();
    return selector != nullptr ? selector->CurrentCarController() : nullptr;
}

}  // namespace rr::testing
