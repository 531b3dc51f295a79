// Pictures of the garage on three screen shapes in both languages, for a person to look at, with
// the layout checks a picture shows at a glance: every text fits its box, every button lies on the
// screen, and no two buttons overlap.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "garage/garage_scene.h"
#include "garage/ui_garage_panel_controller.h"
#include "menus/ui_base_button.h"
#include "platform/localization/localization.h"
#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/render/graphics_device.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "progression/car_info.h"
#include "progression/cars_settings.h"
#include "progression/inventory_service.h"
#include "shell/scene_names.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

// Size of one test window in pixels. It sets up the headless engine and also forms part of the
// picture names, so two entries with equal numbers would write to the same files.
struct Screen {
    int width;
    int height;
};

// Walks up the parents and puts each name in front, so a failure message reads from the root down,
// as in "GarageCanvas/Row/Label". The bare name would not tell apart labels that share one.
std::string Describe(const platform::GameObject& object) {
    std::string path = object.Name();
    for (const platform::GameObject* p = object.Parent(); p != nullptr; p = p->Parent())
        path = p->Name() + "/" + path;
    return path;
}

// Collects depth first, parents before children. An inactive object ends its branch at once, so
// hidden popups and panels are left out of the layout checks. Results are appended to out, which
// is not cleared, and the pointers stay owned by the scene.
void CollectActive(platform::GameObject& object, std::vector<platform::GameObject*>& out) {
    if (!object.ActiveInHierarchy()) return;
    out.push_back(&object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectActive(object.Child(i), out);
}

// True only when the rectangles share more than one canvas unit on both axes, so neighbours that
// touch or are rounded into each other pass. With a ending at x 100 and b starting at 99.5, the
// test 99.5 < 99 fails and there is no overlap.
bool Overlap(const platform::ui::Rect& a, const platform::ui::Rect& b) {
    return a.XMin() < b.XMax() - 1.0f && b.XMin() < a.XMax() - 1.0f && a.YMin() < b.YMax() - 1.0f &&
           b.YMin() < a.YMax() - 1.0f;
}

// Texts that run out of their boxes, buttons off the screen and buttons on top of each other.
void ExpectTidyLayout(platform::GameObject& canvas, const std::string& where) {
    std::vector<platform::GameObject*> objects;
    CollectActive(canvas, objects);
    // Taken in canvas units, the same units as CanvasRect below, and not in the window's pixels.
    const platform::Vector2 size = platform::ui::Canvas::ScreenCanvasSize();
    std::vector<platform::GameObject*> buttons;
    for (platform::GameObject* object : objects) {
        // An empty text draws nothing and is skipped, whatever the size of its box.
        if (const auto* text = object->GetComponent<platform::ui::Text>();
            text != nullptr && !text->GetText().empty()) {
            const platform::Vector2 box = text->GetRectTransform().Size();
            const platform::Vector2 wanted = text->PreferredSize();
            if (text->WordWrap) {
                // Lines break at words: allow a little more than the bare width for ragged ends.
                const float lines = std::ceil(wanted.x * 1.12f / box.x);
                // A text 500 wide in a box 300 wide counts as ceil(500 * 1.12 / 300) = ceil(1.87)
                // = 2 lines, and two line heights must then fit the box. At 280 wide the bare text
                // would fit on one line, but 313.6 / 300 still rounds up to 2.
                EXPECT_LE(lines * wanted.y, box.y + 2.0f)
                    << where << ": " << Describe(*object) << " '" << text->GetText() << "'";
            } else {
                // Without wrapping the text stays at its own width, so the width alone is checked
                // here and the height is not.
                EXPECT_LE(wanted.x, box.x + 1.0f)
                    << where << ": " << Describe(*object) << " '" << text->GetText() << "'";
            }
        }
        if (object->GetComponent<UIBaseButton>() != nullptr) buttons.push_back(object);
    }
    // The inner loop starts at i + 1, so each pair is compared once and no button is compared with
    // itself. Half a unit of slack at the screen edges absorbs rounding.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const platform::ui::Rect a = platform::ui::RectTransformOf(*buttons[i]).CanvasRect();
        EXPECT_TRUE(a.XMin() >= -0.5f && a.YMin() >= -0.5f && a.XMax() <= size.x + 0.5f &&
                    a.YMax() <= size.y + 0.5f)
            << where << ": " << buttons[i]->Name() << " leaves the screen";
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(Overlap(a, platform::ui::RectTransformOf(*buttons[j]).CanvasRect()))
                << where << ": " << buttons[i]->Name() << " overlaps " << buttons[j]->Name();
        }
    }
}

class GarageScreens : public ::testing::TestWithParam<Screen> {};

// One long walk through the garage per language: the car shown at opening, each category, an
// engine purchase, each car, then the Tractor locked, confirmed and bought. Every stage starts
// from the state the one before left, so moving a step changes what the later pictures show.
TEST_P(GarageScreens, LockedAndOwnedCarsLookFinishedInBothLanguages) {
    const Screen screen = GetParam();
    const std::filesystem::path folder = std::filesystem::path(RR_TEST_BINARY_DIR) / "garage_screens";
    // Succeeds quietly when the folder is already there, so all screen shapes can write into the
    // same one.
    std::filesystem::create_directories(folder);
    // The ASSERT checks inside this loop leave the whole test, so a fatal failure in English also
    // skips the Russian pass.
    for (const char* language : {"en", "ru"}) {
        testing::HeadlessOptions options;
        options.screenWidth = screen.width;
        options.screenHeight = screen.height;
        // Lives for one pass of the loop, so the second language starts with a newly built engine
        // and scene.
        testing::HeadlessEngine headless(options);
        platform::Engine& engine = headless.Engine();
        // Set before the scene is loaded, so the screen is built with this language from the
        // start.
        ASSERT_TRUE(engine.GetLocalization().SetLanguage(language));
        RegisterGarageMenu(engine.Scenes());
        // These coins pay for the engine step and for the Tractor further down. The sum has to
        // cover both, or the later clicks would not lead to the pictures their names promise.
        InventoryService::Instance().GiveCurrency("Coin", 16250);
        headless.LoadScene(scenes::kGarageMenu);
        headless.StepSeconds(1.5f);
        auto* device = engine.GetSystem<platform::GraphicsDevice>();
        ASSERT_NE(device, nullptr);
        platform::GameObject* canvas = headless.Find("GarageCanvas");
        ASSERT_NE(canvas, nullptr);
        // Gives a prefix such as "en_1920x1080", used both for the files and for the failure
        // messages.
        const std::string name =
            std::string(language) + "_" + std::to_string(screen.width) + "x" + std::to_string(screen.height);

        ExpectTidyLayout(*canvas, name + " owned");
        EXPECT_TRUE(device->SaveScreenshot(folder / (name + "_owned.png")));

        // Every category's texts fit too, not only the one in the pictures.
        for (const char* kind : {"Transmission", "Suspension", "Wheels", "Breaks", "Fuel"}) {
            // The kind is the tail of the object's name and must match it letter for letter,
            // "Breaks" included. Engine is not in the list because it has its own stage below.
            platform::GameObject* category = headless.Find(std::string("UpgradeButton_") + kind);
            ASSERT_NE(category, nullptr) << kind;
            ASSERT_TRUE(platform::ui::UiSystem::Current().Click(*category)) << kind;
            headless.StepSeconds(0.25f);  // the selection pop is over
            ExpectTidyLayout(*canvas, name + " " + kind);
        }

        // Selected after the other categories so that the panel offers an engine step when the buy
        // button is clicked.
        platform::GameObject* engineButton = headless.Find("UpgradeButton_Engine");
        ASSERT_NE(engineButton, nullptr);
        ASSERT_TRUE(platform::ui::UiSystem::Current().Click(*engineButton));
        headless.StepFrames(1);
        platform::GameObject* buy = headless.Find("GarageBuyUpgrade");
        ASSERT_NE(buy, nullptr);
        ASSERT_TRUE(platform::ui::UiSystem::Current().Click(*buy));  // one step bought: a lit mark
        headless.StepSeconds(0.5f);
        ExpectTidyLayout(*canvas, name + " upgrade");
        EXPECT_TRUE(device->SaveScreenshot(folder / (name + "_upgrade.png")));

        // Every car's texts fit; the pictures show the Tractor, the tallest car.
        auto* garage = engine.FindObjectOfType<UIGaragePanelController>();
        ASSERT_NE(garage, nullptr);
        const CarsSettings* cars = CarsSettings::Instance();
        ASSERT_NE(cars, nullptr);
        // Starts at 1 because the garage is taken to open on the first car: after the i-th NextCar
        // the focus should be on entry i, which is the Id the message names. With four cars there
        // are three moves, ending on the last one.
        for (std::size_t i = 1; i < cars->CarsInfos.size(); ++i) {
            garage->NextCar();
            headless.StepFrames(1);
            ExpectTidyLayout(*canvas, name + " " + cars->CarsInfos[i].Id);
        }
        // Goes back from the last car through the button on the screen, while the loop above
        // called the controller directly, so both ways of changing cars are used. The null check
        // keeps the Id from being read when no car is focused.
        while (garage->FocusedCar() != nullptr && garage->FocusedCar()->Id != "Tractor") {
            platform::GameObject* previous = headless.Find("GaragePrev");
            ASSERT_NE(previous, nullptr);
            ASSERT_TRUE(platform::ui::UiSystem::Current().Click(*previous));
            headless.StepFrames(1);
        }
        headless.StepSeconds(1.5f);
        ExpectTidyLayout(*canvas, name + " locked");
        EXPECT_TRUE(device->SaveScreenshot(folder / (name + "_locked.png")));

        // Buying it: the confirmation, then the tallest car owned, under the category row.
        platform::GameObject* unlock = headless.Find("GarageUnlock");
        ASSERT_NE(unlock, nullptr);
        ASSERT_TRUE(platform::ui::UiSystem::Current().Click(*unlock));
        headless.StepSeconds(1.0f);
        // The confirmation is judged from its picture alone. The layout check runs again after the
        // popup has been answered.
        EXPECT_TRUE(device->SaveScreenshot(folder / (name + "_confirm.png")));
        platform::GameObject* ok = headless.Find("CarConfirmOkButton");
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(platform::ui::UiSystem::Current().Click(*ok));
        headless.StepSeconds(1.5f);
        ExpectTidyLayout(*canvas, name + " bought");
        EXPECT_TRUE(device->SaveScreenshot(folder / (name + "_bought.png")));
    }
}

// The shapes are 16:9, 2:1 and 4:3 at one height, so only the width changes between them.
INSTANTIATE_TEST_SUITE_P(Shapes, GarageScreens,
                         ::testing::Values(Screen{1920, 1080}, Screen{2160, 1080}, Screen{1440, 1080}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             // Names the cases "1920x1080" and so on in place of a bare index.
                             // Test names must be unique and may hold only letters, digits and
                             // underscores here, which is why an "x" joins the numbers.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace rr
