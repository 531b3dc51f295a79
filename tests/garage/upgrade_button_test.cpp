/*
 * Checks one category button on a bare canvas, without the garage screen around it. The fixture
 * builds the background, the marks and the price text, passes pointers to the marks and the text
 * in the def and adds the button last, when all of these exist. The tests then call UpdateView or
 * SetSelected, or click the button, and read the outcome from those same widgets. Marks are judged
 * by two things, whether they are active and which texture they hold.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "garage/ui_upgrade_button.h"
#include "platform/objects/game_object.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "shell/localize.h"
#include "shell/ui_kit/nodes.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

using platform::Color;

// The two colours differ in every channel but alpha, so a background that was not swapped cannot
// pass for one that was.
const Color kNormal{0.9f, 0.8f, 0.7f, 1.0f};
const Color kSelected{1.0f, 0.5f, 0.0f, 1.0f};

// A category button with five marks, built the way the garage screen builds one.
class UpgradeButtonTest : public testing::EngineTest {
protected:
    void SetUp() override {
        // Runs first because the lines below already need the engine behind Headless().
        EngineTest::SetUp();
        platform::GameObject& canvas = ui::MakeCanvas(Headless().CreateObject("Canvas"), 0);
        platform::GameObject& object =
            ui::Node(canvas, "UpgradeButton_Engine", ui::Placement::At({0.5f, 0.5f}, {0, 0}, {190, 160}));
        object.AddComponent<platform::ui::Image>().SetColor(kNormal);
        // The sprite is dereferenced at once, so the load has to succeed here. Only the texture is
        // kept, and the tests compare it by pointer.
        _on = platform::Sprite::Load("Sprites/UI/upgrade_mark_on")->texture;
        _off = platform::Sprite::Load("Sprites/UI/upgrade_mark_off")->texture;
        UIUpgradeButtonDef def;
        def.UpgradeType = UpgradeType::Engine;
        def.ToggleActive = _on;
        def.ToggleInactive = _off;
        def.SelectedColor = kSelected;
        for (int i = 0; i < 5; ++i) {
            // All marks lie on the same spot, which does no harm because the tests count them and
            // never look at their positions.
            auto& mark = ui::Node(object, "Mark", ui::Placement::At({0.5f, 0.5f}, {0, 0}, {24, 24}))
                             .AddComponent<platform::ui::RawImage>();
            _marks.push_back(&mark);
            def.Toggles.push_back(&mark);
        }
        // Starts empty, so any text found later was written by the button.
        _price = &ui::AddText(object, "Price", "", 30, ui::Placement::At({0.5f, 0.2f}, {0, 0}, {170, 40}));
        def.PriceLabel = _price;
        _button = &object.AddComponent<UIUpgradeButton>(def);
    }

    int ShownMarks() const {
        int shown = 0;
        for (const platform::ui::RawImage* mark : _marks) shown += mark->GetGameObject().ActiveSelf() ? 1 : 0;
        return shown;
    }
    int LitMarks() const {
        int lit = 0;
        for (const platform::ui::RawImage* mark : _marks) {
            // Reads as (active && texture == _on) ? 1 : 0. A hidden mark that still held the lit
            // picture would not be counted here, which is why the first test checks hidden marks
            // separately.
            lit += mark->GetGameObject().ActiveSelf() && mark->GetTexture() == _on ? 1 : 0;
        }
        return lit;
    }

    // The raw pointers belong to the objects in the scene; the textures are shared and held by the
    // fixture as well.
    UIUpgradeButton* _button = nullptr;
    std::vector<platform::ui::RawImage*> _marks;
    platform::ui::Text* _price = nullptr;
    std::shared_ptr<platform::Texture> _on;
    std::shared_ptr<platform::Texture> _off;
};

// In these cases the shown marks are togglesMax held to 0..5 and the lit ones are togglesCount
// held to 0..shown. The label is the price when it is above 0 and the maximum text otherwise.
TEST_F(UpgradeButtonTest, ShowsAMarkPerStepTheBoughtOnesLitAndTheNextPrice) {
    ASSERT_NE(_on, nullptr);
    // With equal textures LitMarks would count unlit marks too, and the cases below would prove
    // nothing.
    ASSERT_NE(_on, _off);
    struct Case {
        int togglesCount, togglesMax, price;
        int shown, lit;
        std::string label;
    };
    const std::string max = Localize("GarageMaxLevel");
    // Run in order on the same button: every call starts from what the one before left.
    for (const Case& c : {
             Case{-1, 3, 100, 3, 0, "$100"},  // nothing fitted (no stock part owned)
             Case{0, 3, 100, 3, 0, "$100"},   // the stock part: a ladder of 4 entries, 3 steps
             Case{2, 3, 300, 3, 2, "$300"},   // two steps bought
             Case{3, 3, 0, 3, 3, max},        // complete
             Case{0, 0, 0, 0, 0, max},        // a ladder of the stock part alone
             Case{1, 6, 20, 5, 1, "$20"},     // six steps, five marks: as many as there are marks
             Case{6, 6, 0, 5, 5, max}, Case{-1, -1, 0, 0, 0, max},  // no ladder at all
             Case{1, 4, -5, 4, 1, max},                             // a price of 0 or less is no price
         }) {
        // For {2, 3, 300} three marks are active, two of them lit, the other two are hidden and
        // the label is "$300".
        _button->UpdateView(c.togglesCount, c.togglesMax, c.price);
        EXPECT_EQ(ShownMarks(), c.shown) << c.togglesCount << "/" << c.togglesMax;
        EXPECT_EQ(LitMarks(), c.lit) << c.togglesCount << "/" << c.togglesMax;
        EXPECT_EQ(_price->GetText(), c.label) << c.togglesCount << "/" << c.togglesMax;
        // The step from {3, 3} to {0, 0} hides marks that were lit a moment ago. They must go back
        // to the unlit texture, or a longer ladder shown later could bring up stale lit marks.
        for (const platform::ui::RawImage* mark : _marks) {
            if (!mark->GetGameObject().ActiveSelf()) {
                EXPECT_EQ(mark->GetTexture(), _off) << "hidden marks are reset";
            }
        }
    }
}

TEST_F(UpgradeButtonTest, SelectionSwapsTheBackgroundBetweenItsOwnColourAndTheSelectedOne) {
    auto* background = _button->GetGameObject().GetComponent<platform::ui::Image>();
    _button->SetSelected(true);
    EXPECT_EQ(background->GetColor(), kSelected);
    // A second selection must not store the selected colour as the button's own, or the
    // deselection below could not bring kNormal back.
    _button->SetSelected(true);
    EXPECT_EQ(background->GetColor(), kSelected);
    _button->SetSelected(false);
    EXPECT_EQ(background->GetColor(), kNormal);
    Headless().StepSeconds(0.5f);  // the selection pop is over and leaves the button at its size
    EXPECT_FLOAT_EQ(_button->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(UpgradeButtonTest, AClickRaisesTheClickDataThenTheCategory) {
    std::vector<std::string> heard;
    // UIUpgradeButton has an OnClickEvent of its own that hides the base's, so the base event
    // needs the qualified name. The base one carries pointer data, the other the category.
    _button->UIBaseButton::OnClickEvent.Subscribe(
        [&](const platform::ui::PointerEvent&) { heard.push_back("click"); });
    _button->OnClickEvent.Subscribe([&](UpgradeType type) { heard.push_back(std::string(ToString(type))); });
    Headless().StepFrames(1);
    ASSERT_TRUE(platform::ui::UiSystem::Current().Click(_button->GetGameObject()));
    // The order is part of the check: listeners of the plain click are told before those of the
    // category.
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "Engine"}));
    EXPECT_EQ(_button->UpgradeType(), UpgradeType::Engine);
}

}  // namespace
}  // namespace rr
