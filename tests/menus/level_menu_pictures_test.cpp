// Pictures of the level menu, its settings window and every popup in both languages, for a person to
// look at (in <build>/level_menu_pictures), with the layout checks a picture shows at a glance on
// three screen shapes: texts inside their boxes, buttons on the screen and apart.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "menus/level_menu_scene.h"
#include "menus/ui_base_button.h"
#include "menus/ui_level_view.h"
#include "menus/ui_popup_manager.h"
#include "platform/localization/localization.h"
#include "platform/render/graphics_device.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "progression/app_stat.h"
#include "progression/car_info.h"
#include "progression/cars_settings.h"
#include "progression/inventory_service.h"
#include "progression/level_progress.h"
#include "progression/level_settings.h"
#include "shell/localize.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

struct Screen {
    int width;
    int height;
};

// Parents come before their children. An inactive object ends the walk for its whole branch, so
// hidden windows and popups take no part in the checks.
void CollectActive(platform::GameObject& object, std::vector<platform::GameObject*>& out) {
    if (!object.ActiveInHierarchy()) return;
    out.push_back(&object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectActive(object.Child(i), out);
}

// The rectangles must overlap by more than one unit on both axes. If a ends at 100 and b begins at
// 99.5, then 99.5 < 99 is false and they count as apart; with b beginning at 98 they overlap,
// provided the heights do too.
bool Overlap(const platform::ui::Rect& a, const platform::ui::Rect& b) {
    return a.XMin() < b.XMax() - 1.0f && b.XMin() < a.XMax() - 1.0f && a.YMin() < b.YMax() - 1.0f &&
           b.YMin() < a.YMax() - 1.0f;
}

// Texts out of their boxes; buttons (other than the strip's cards, which scroll off the sides, and a
// window's full-screen backdrop, which closes it) off the screen or on top of each other.
void ExpectTidy(const char* canvasName, const std::string& where) {
    // The assertion leaves only this function, so the calling test goes on to its next state after
    // a missing canvas.
    platform::GameObject* canvas = platform::Engine::Current().FindObject(canvasName);
    ASSERT_NE(canvas, nullptr) << where << " " << canvasName;
    std::vector<platform::GameObject*> objects;
    CollectActive(*canvas, objects);
    // The size is in canvas units, like the rectangles below, and not in pixels; the two can
    // differ between screen shapes.
    const platform::Vector2 screen = platform::ui::Canvas::ScreenCanvasSize();
    std::vector<platform::GameObject*> buttons;
    for (platform::GameObject* object : objects) {
        if (const auto* text = object->GetComponent<platform::ui::Text>(); text != nullptr && !text->GetText().empty()) {
            const platform::Vector2 box = text->GetRectTransform().Size();
            const platform::Vector2 wanted = text->PreferredSize();
            const std::string what = where + ": " + object->Name() + " '" + text->GetText() + "'";
            // The line count is estimated from the unwrapped width plus 12 percent. A text 500
            // wide in a box of 300 gives 560 / 300 = 1.87, so two lines, and twice its height must
            // fit the box with 2 units to spare.
            if (text->WordWrap) {
                const float lines = std::ceil(wanted.x * 1.12f / box.x);  // ragged line ends
                EXPECT_LE(lines * wanted.y, box.y + 2.0f) << what;
            } else {
                // A text that does not wrap can only run out sideways, so its width alone is
                // checked.
                EXPECT_LE(wanted.x, box.x + 1.0f) << what;
            }
        }
        const platform::ui::Rect rect = platform::ui::RectTransformOf(*object).CanvasRect();
        const bool fullScreen = rect.width >= screen.x - 0.5f && rect.height >= screen.y - 0.5f;
        if (object->GetComponent<UIBaseButton>() != nullptr && object->GetComponent<UILevelView>() == nullptr && !fullScreen) {
            buttons.push_back(object);
        }
    }
    // The inner loop starts after the outer index, so each pair is compared once and no button
    // with itself. Half a unit of rounding is allowed at the screen edges.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const platform::ui::Rect a = platform::ui::RectTransformOf(*buttons[i]).CanvasRect();
        EXPECT_TRUE(a.XMin() >= -0.5f && a.YMin() >= -0.5f && a.XMax() <= screen.x + 0.5f && a.YMax() <= screen.y + 0.5f)
            << where << ": " << buttons[i]->Name() << " leaves the screen";
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(Overlap(a, platform::ui::RectTransformOf(*buttons[j]).CanvasRect()))
                << where << ": " << buttons[i]->Name() << " overlaps " << buttons[j]->Name();
        }
    }
}

class LevelMenuPictures : public ::testing::TestWithParam<Screen> {};

// The states follow one another in a single session, so the order of steps matters: each popup
// must be closed before the next state is opened. Both languages run the same path on an engine of
// their own.
TEST_P(LevelMenuPictures, TheMenuItsSettingsAndItsPopupsLookFinishedInBothLanguages) {
    const Screen screen = GetParam();
    const std::filesystem::path folder = std::filesystem::path(RR_TEST_BINARY_DIR) / "level_menu_pictures";
    std::filesystem::create_directories(folder);
    for (const char* language : {"en", "ru"}) {
        testing::HeadlessOptions options;
        options.screenWidth = screen.width;
        options.screenHeight = screen.height;
        testing::HeadlessEngine headless(options);
        platform::Engine& engine = headless.Engine();
        // The language is set before the menu is loaded, so its texts are built in that language
        // from the start.
        ASSERT_TRUE(engine.GetLocalization().SetLanguage(language));
        engine.Settings().SetInt(AppStat::kCompletedGameplaySessionsKey, 6);  // the rate offer shows first
        // The sum must cover Desert and yet be too small for Moon afterwards: 12345 - 1500 leaves
        // 10845. A larger gift would open the purchase popup where the low-money one is wanted.
        InventoryService::Instance().GiveCurrency("Coin", 12345);
        // A best distance of 437 lies between the second and third cup, so the picture shows
        // earned and missing cups side by side.
        InventoryService::Instance().GetLevelProgress("Meadow")->ReachedDistance = 437;
        engine.Scenes().Register("LevelMenu", BuildLevelMenu);
        headless.LoadScene("LevelMenu");
        headless.StepSeconds(1.0f);
        auto* device = engine.GetSystem<platform::GraphicsDevice>();
        ASSERT_NE(device, nullptr);
        const std::string name = std::string(language) + "_" + std::to_string(screen.width) + "x" + std::to_string(screen.height);
        // Every state is pictured on the common 16:9 screen; the other shapes picture the menu only.
        const bool everyState = screen.width == 1920 && screen.height == 1080;
        // On the other shapes a call for any state but the menu does nothing, though the layout
        // checks around it still run there.
        auto picture = [&](const std::string& state) {
            if (everyState || state == "menu") {
                EXPECT_TRUE(device->SaveScreenshot(folder / (name + "_" + state + ".png")));
            }
        };
        // The assertions leave only this lambda and not the test. No frame is stepped here, so
        // callers step time themselves before they look at the result.
        auto tap = [&](const char* object) {
            platform::GameObject* found = headless.Find(object);
            ASSERT_NE(found, nullptr) << object;
            ASSERT_TRUE(platform::ui::UiSystem::Current().Click(*found)) << object;
        };

        // The rate offer covers the menu after loading, so it is checked and closed before the
        // menu is.
        ExpectTidy("PopupCanvas", name + " rate");
        picture("rate");
        tap("RateLaterButton");
        headless.StepSeconds(0.6f);
        ExpectTidy("LevelMenuCanvas", name + " menu");
        picture("menu");

        tap("SettingsButton");
        headless.StepSeconds(0.6f);
        // The check starts at the window and not at the whole canvas, so the buttons of the menu
        // behind it are not compared with those in the window.
        ExpectTidy("SettingsWindow", name + " settings");
        picture("settings");
        tap("SettingsCloseButton");
        headless.StepSeconds(0.6f);

        // The first tap brings the card to the middle and shows the locked state; the second tap,
        // on the resting card, opens the confirmation.
        tap("LevelCard_Desert");
        headless.StepSeconds(1.0f);
        ExpectTidy("LevelMenuCanvas", name + " locked level");
        picture("locked");
        tap("LevelCard_Desert");
        headless.StepSeconds(0.6f);
        ExpectTidy("PopupCanvas", name + " level confirmation");
        picture("level_confirm");
        tap("LevelConfirmOkButton");
        // A short step stops in the middle of the unlock animation. Nothing is checked for
        // tidiness here, as parts are still changing size.
        headless.StepSeconds(0.35f);
        picture("unlocking");
        headless.StepSeconds(1.0f);
        picture("unlocked");

        tap("LevelCard_Moon");
        headless.StepSeconds(1.0f);
        // Moon is focused but still locked, so the play button asks for more coins than are left.
        tap("PlayButton");
        headless.StepSeconds(0.6f);
        ExpectTidy("PopupCanvas", name + " not enough coins");
        picture("low_money");
        tap("LowMoneyOkButton");
        headless.StepSeconds(0.6f);

        UIPopupManager* popups = UIPopupManager::Instance();
        ASSERT_NE(popups, nullptr);
        // The popup is opened directly through the manager, with the last car of the catalogue.
        // The callback is empty because the test leaves by the cancel button and buys nothing.
        popups->ShowConfirmPopup([](const CarInfo&) {}, {}, CarsSettings::Instance()->CarsInfos.back());
        headless.StepSeconds(0.6f);
        ExpectTidy("PopupCanvas", name + " car confirmation");
        picture("car_confirm");
        platform::GameObject* cancel = headless.Find("CarConfirmCancelButton");
        ASSERT_NE(cancel, nullptr);
        ASSERT_TRUE(platform::ui::UiSystem::Current().Click(*cancel));
        headless.StepSeconds(0.6f);

        // The rate texts serve as sample content. This popup is left open, since the engine ends
        // with this pass of the loop.
        popups->ShowMessagePopup(Localize("PopupRateTitle"), Localize("PopupRateMessage"));
        headless.StepSeconds(0.6f);
        ExpectTidy("PopupCanvas", name + " message");
        picture("message");
    }
}

// The shapes are 16:9, 20:9 and 4:3 at the same height, so only the width changes between them.
INSTANTIATE_TEST_SUITE_P(Shapes, LevelMenuPictures,
                         ::testing::Values(Screen{1920, 1080}, Screen{2400, 1080}, Screen{1440, 1080}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             // The test framework accepts only letters, digits and underscores in
                             // these names, and they must be unique; the size gives for example
                             // 1920x1080.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace rr
