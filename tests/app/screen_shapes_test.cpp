// The level menu with each of its popups, the garage and the level's interface on every window
// shape from 5:4 to 21:9: what a player sees of each screen stays on the screen and no two of its
// parts cover each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "menus/level_menu_scene.h"
#include "menus/ui_popup_manager.h"
#include "platform/render/graphics_device.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "progression/level_settings.h"
#include "shell/scene_names.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

struct Shape {
    const char* name;
    int width;   ///< pixels
    int height;  ///< pixels
};

// 5:4 twice (a small and a large window), 4:3, 16:9, 20:9 and 21:9.
constexpr Shape kShapes[] = {{"5:4", 1000, 800},   {"5:4 large", 1280, 1024}, {"4:3", 1440, 1080},
                             {"16:9", 1920, 1080}, {"20:9", 2400, 1080},      {"21:9", 2560, 1080}};

// The visible parts of each screen, by object name.
const std::vector<std::string> kLevelMenuParts = {
    "SettingsButton", "Logo", "CoinBalance", "LevelCard_Meadow", "Cups", "PlayButton", kWatchAdsSlotName};
// These are object names given to Find, so renaming an object in the scene means renaming it here
// too.
const std::vector<std::string> kGarageParts = {"GarageBack",  "CarPanel",
                                               "GarageCoins", "UpgradeCategoryPanel",
                                               "GarageNext",  "GarageStart"};  // no previous car on the first
const std::vector<std::string> kHudParts = {"FuelGauge",  "TopPanel", "TripStrip", "PauseButton",
                                            "BrakePedal", "GasPedal", "Tachometer"};

// Each popup of the level menu: how it is opened, its panel, and the parts inside it.
struct PopupCase {
    const char* panel;
    // Kept apart from the panel because the parts lie inside it: checked in one list, each would
    // count as overlapping the panel.
    std::vector<std::string> parts;
    // A plain function pointer, so the lambdas in the table cannot capture anything; the manager
    // comes in as the argument.
    void (*show)(UIPopupManager&);
};
const PopupCase kPopups[] = {
    {"LevelConfirmPopup",
     {"LevelConfirmPopupTitle", "LevelConfirmLock", "LevelConfirmOkButton", "LevelConfirmCancelButton"},
     [](UIPopupManager& popups) {
         // The callbacks are empty because the popup is only shown and measured, with neither
         // button pressed. The Desert level must exist, as its info is dereferenced here.
         popups.ShowConfirmPopup([](const LevelInfo&) {}, [](const LevelInfo&) {},
                                 *LevelSettings::Instance()->GetLevelInfoById("Desert"));
     }},
    {"LowMoneyPopup",
     {"LowMoneyPopupTitle", "LowMoneyOkButton"},
     [](UIPopupManager& popups) { popups.ShowMoneyWarningPopup(1200); }},
    {"MessagePopup",
     {"MessagePopupTitle", "MessageOkButton"},
     [](UIPopupManager& popups) { popups.ShowMessagePopup("Title", "A message"); }},
    {"RatePopup",
     {"RatePopupTitle", "RateNeverButton", "RateLaterButton", "RateButton"},
     [](UIPopupManager& popups) { popups.ShowRatePopup(); }},
};

// True when the rectangles share more than one canvas unit on both axes, so parts that merely
// touch pass. With a ending at x = 100, a b starting at 99 is clear (99 < 99 fails), while one
// starting at 98 overlaps on x.
bool Overlap(const platform::ui::Rect& a, const platform::ui::Rect& b) {
    return a.XMin() < b.XMax() - 1.0f && b.XMin() < a.XMax() - 1.0f && a.YMin() < b.YMax() - 1.0f &&
           b.YMin() < a.YMax() - 1.0f;
}

// Collects the rectangle of each named object, checking it against the screen edges, and then
// compares the rectangles with each other. A missing object ends this helper only: the names after
// it and the overlaps go unchecked, but the calling test goes on to its next screen.
void ExpectApartAndOnScreen(testing::HeadlessEngine& headless, const std::vector<std::string>& names,
                            const std::string& where) {
    // Measured in canvas units, like the rectangles below, and not in the window's pixels.
    const platform::Vector2 screen = platform::ui::Canvas::ScreenCanvasSize();
    std::vector<platform::ui::Rect> rects;
    for (const std::string& name : names) {
        platform::GameObject* object = headless.Find(name);
        ASSERT_NE(object, nullptr) << where << ": no " << name;
        const platform::ui::Rect r = platform::ui::RectTransformOf(*object).CanvasRect();
        // Half a unit of slack on each side keeps rounding in the layout from failing a part that
        // sits right on the edge.
        EXPECT_TRUE(r.XMin() >= -0.5f && r.YMin() >= -0.5f && r.XMax() <= screen.x + 0.5f &&
                    r.YMax() <= screen.y + 0.5f)
            << where << ": " << name << " leaves the screen";
        rects.push_back(r);
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // Starting at i + 1 compares each pair once and no part with itself: seven names give 21
        // pairs, a single name gives none.
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            EXPECT_FALSE(Overlap(rects[i], rects[j]))
                << where << ": " << names[i] << " overlaps " << names[j];
        }
    }
}

// One engine for every shape: the window is resized and each screen loaded again on it.
TEST(ScreenShapes, MenusPopupsGarageAndLevelInterfaceKeepTheirPartsApartOnEveryShape) {
    testing::HeadlessEngine headless;
    platform::Engine& engine = headless.Engine();
    RegisterGameContent(engine);
    headless.LoadScene(scenes::kServices);
    auto* device = engine.GetSystem<platform::GraphicsDevice>();
    ASSERT_NE(device, nullptr);
    for (const Shape& shape : kShapes) {
        // Resized before the scene loads, so the screen is built for the new shape.
        device->Resize(shape.width, shape.height);
        headless.LoadScene(scenes::kLevelMenu);
        headless.StepSeconds(0.5f);
        ExpectApartAndOnScreen(headless, kLevelMenuParts, std::string(shape.name) + " level menu");
        for (const PopupCase& popup : kPopups) {
            // The menu is loaded afresh for each popup, so that none is measured on top of the one
            // before it.
            headless.LoadScene(scenes::kLevelMenu);
            headless.StepSeconds(0.5f);
            ASSERT_NE(UIPopupManager::Instance(), nullptr);
            // The manager is asked for again after each load instead of being kept from an earlier
            // scene.
            popup.show(*UIPopupManager::Instance());
            headless.StepSeconds(1.0f);  // opened
            const std::string where = std::string(shape.name) + " " + popup.panel;
            platform::GameObject* panel = headless.Find(popup.panel);
            // Unlike a failure inside the helper, this one stops the whole test, with the
            // remaining popups and shapes.
            ASSERT_TRUE(panel != nullptr && panel->ActiveInHierarchy()) << where << " is not shown";
            // A panel can be active and still be small, so its width is checked as well, after the
            // second it was given to open.
            EXPECT_GT(platform::ui::RectTransformOf(*panel).CanvasRect().width, 600.0f)
                << where << " is not open";
            // With one name there are no pairs, so this checks only that the panel stays on the
            // screen.
            ExpectApartAndOnScreen(headless, {popup.panel}, where);
            ExpectApartAndOnScreen(headless, popup.parts, where);
        }
        headless.LoadScene(scenes::kGarageMenu);
        headless.StepSeconds(0.5f);
        ExpectApartAndOnScreen(headless, kGarageParts, std::string(shape.name) + " garage");
        headless.LoadScene("Level_Meadow");
        headless.StepSeconds(0.5f);
        ExpectApartAndOnScreen(headless, kHudParts, std::string(shape.name) + " level");
    }
}

}  // namespace
}  // namespace rr
