// The upgrade panel and the category buttons over the test catalogue's car Alpha, whose engine
// ladder has 4 entries (0, 100, 200, 300 coins), whose transmission is the stock part alone and
// whose fuel ladder has six steps for five marks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "garage/garage_fixture.h"
#include "garage/ui_upgrade_panel_controller.h"
#include "platform/loop/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/raw_image.h"
#include "progression/inventory_service.h"
#include "progression/upgrade_info.h"
#include "shell/localize.h"

namespace rr {
namespace {

using testing::GarageAssets;
using testing::GarageScreen;

// What a category button shows: marks shown, marks lit, price text.
struct ButtonView {
    int shown = 0;
    int lit = 0;
    std::string price;
    // Compares all the fields, so one EXPECT_EQ covers the whole button.
    bool operator==(const ButtonView&) const = default;
};

// Lets a failed EXPECT_EQ print the view in words. Lit comes first here although shown is the
// first field: {3, 1, "$200"} prints as "1 of 3 lit, '$200'".
std::ostream& operator<<(std::ostream& out, const ButtonView& view) {
    return out << view.lit << " of " << view.shown << " lit, '" << view.price << "'";
}

// What the panel shows: counter, price (empty when hidden), buy button shown.
struct PanelView {
    std::string counter;
    std::string price;
    bool buyShown = false;
    bool operator==(const PanelView&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PanelView& view) {
    return out << "'" << view.counter << "', '" << view.price << "', buy "
               << (view.buyShown ? "shown" : "hidden");
}

class UpgradePanelTest : public ::testing::Test {
protected:
    // A failed ASSERT in here keeps the test body from running, so the tests can rely on an open
    // screen and a loaded mark picture.
    void SetUp() override {
        _screen = std::make_unique<GarageScreen>(_assets);
        // Held from before the screen is built, so the screen's marks share this very picture.
        _markOn = platform::Sprite::Load("Sprites/UI/upgrade_mark_on");
        ASSERT_NE(_markOn, nullptr);
        ASSERT_TRUE(_screen->Open());
    }

    // Reads the button from the scene's objects and not from its controller, so it sees what a
    // player would see.
    ButtonView Button(const std::string& kind) {
        ButtonView view;
        const std::string name = "UpgradeButton_" + kind;
        const platform::GameObject* marks = _screen->Object(name + "/Marks");
        // A missing Marks object gives 0 shown and 0 lit without a crash. That equals the view of
        // an empty ladder, so the price text has to tell them apart.
        for (std::size_t i = 0; marks != nullptr && i < marks->ChildCount(); ++i) {
            const auto* mark = marks->Child(i).GetComponent<platform::ui::RawImage>();
            // Hidden marks are passed over before the lit count, so lit can never exceed shown.
            if (mark == nullptr || !marks->Child(i).ActiveSelf()) continue;
            ++view.shown;
            view.lit += mark->GetTexture() == _markOn->texture ? 1 : 0;
        }
        view.price = _screen->TextOf(name + "/Price");
        return view;
    }

    // A hidden price is read as "" whatever text its label still holds, so the expected views need
    // no knowledge of leftovers.
    PanelView Panel() {
        return {_screen->TextOf("UpgradePanel/Counter"),
                _screen->Shown("UpgradePanel/Price") ? _screen->TextOf("UpgradePanel/Price") : "",
                _screen->Shown("GarageBuyUpgrade")};
    }

    // Looks the panel up afresh on each call. A null result means that there is no panel or that
    // the panel has nothing to offer.
    const UpgradeInfo* Offered() {
        const auto* panel = _screen->Headless().Engine().FindObjectOfType<UIUpgradePanelController>();
        return panel != nullptr ? panel->FocusedUpgrade() : nullptr;
    }

    // The panel writes the price as a localized word, a colon and the number, while the category
    // button writes "$100" for the same step.
    static std::string Price(int coins) { return Localize("GaragePrice") + ": " + std::to_string(coins); }
    static std::int64_t Balance() { return InventoryService::Instance().GetCurrencyBalance("Coin"); }

    // Declared before _screen, so it is destroyed after the screen that was built on it.
    GarageAssets _assets;
    std::unique_ptr<GarageScreen> _screen;
    std::shared_ptr<platform::Sprite> _markOn;
};

TEST_F(UpgradePanelTest, StepsAreSoldInLadderOrderUntilTheLadderIsComplete) {
    // Covers the whole ladder: 100 + 200 + 300 = 600, which leaves 400 at the end.
    InventoryService::Instance().GiveCurrency("Coin", 1000);
    ASSERT_TRUE(_screen->Tap("UpgradeButton_Engine"));
    struct Stage {
        PanelView panel;
        ButtonView button;
        std::int64_t balance;
        const char* offered;  // nullptr: nothing
    };
    const std::string max = Localize("GarageMaxLevel");
    // Row i is the state after i purchases, with the price of the next step. The balance runs
    // 1000, 900, 700, 400. The counter ends at 3 and not 4 because the stock part is an entry of
    // the ladder but not a step to buy.
    const Stage stages[] = {
        {{"0/3", Price(100), true}, {3, 0, "$100"}, 1000, "Alpha_Engine_1"},  // only the stock part
        {{"1/3", Price(200), true}, {3, 1, "$200"}, 900, "Alpha_Engine_2"},
        {{"2/3", Price(300), true}, {3, 2, "$300"}, 700, "Alpha_Engine_3"},
        {{max, "", false}, {3, 3, max}, 400, nullptr},  // complete
    };
    // Checks first and buys afterwards, so the last row is checked after the third purchase and,
    // having no offer, taps nothing.
    for (std::size_t i = 0; i < std::size(stages); ++i) {
        const Stage& stage = stages[i];
        EXPECT_EQ(Panel(), stage.panel) << "after " << i << " purchases";
        EXPECT_EQ(Button("Engine"), stage.button) << "after " << i << " purchases";
        EXPECT_EQ(Balance(), stage.balance) << "after " << i << " purchases";
        // A missing offer becomes the word "none" on both sides, so no null pointer is read or
        // compared.
        EXPECT_EQ(Offered() != nullptr ? Offered()->Id : "none",
                  stage.offered != nullptr ? stage.offered : "none");
        if (stage.offered != nullptr) {
            ASSERT_TRUE(_screen->Tap("GarageBuyUpgrade")) << "purchase " << i + 1;
        }
    }
    EXPECT_EQ(_screen->TextOf("UpgradePanel/Title"), Localize("UpgradeEngineTitle"));
    EXPECT_EQ(_screen->TextOf("UpgradePanel/Description"), Localize("UpgradeEngineDescription"));
}

// With no steps at all the panel looks the same as for a completed ladder: the maximum text, no
// price and no buy button.
TEST_F(UpgradePanelTest, ALadderOfTheStockPartAloneHasNothingToSell) {
    ASSERT_TRUE(_screen->Tap("UpgradeButton_Transmission"));
    EXPECT_EQ(Panel(), (PanelView{Localize("GarageMaxLevel"), "", false}));
    EXPECT_EQ(Button("Transmission"), (ButtonView{0, 0, Localize("GarageMaxLevel")}));
    EXPECT_EQ(Offered(), nullptr);
}

TEST_F(UpgradePanelTest, TooFewCoinsOpenTheLowMoneyPopupAndChangeNothing) {
    InventoryService::Instance().GiveCurrency("Coin", 60);
    ASSERT_TRUE(_screen->Tap("UpgradeButton_Engine"));
    ASSERT_TRUE(_screen->Tap("GarageBuyUpgrade"));
    // The popup may need some frames to appear, so this steps until it is shown and gives up after
    // two seconds. The checks below run while it is still open.
    EXPECT_TRUE(_screen->Headless().StepUntil([&] { return _screen->Shown("LowMoneyOkButton"); }, 2.0f));
    EXPECT_EQ(Panel(), (PanelView{"0/3", Price(100), true}));
    EXPECT_EQ(Button("Engine"), (ButtonView{3, 0, "$100"}));
    EXPECT_EQ(Balance(), 60);
    EXPECT_FALSE(InventoryService::Instance().IsUpgradePurchased("Alpha", "Alpha_Engine_1"));
}

// Progress counts the steps owned without a gap from the start of the ladder. Owning only step 2
// therefore reads "0/3" with step 1 on offer, and buying step 1 closes the gap and jumps to "2/3".
TEST_F(UpgradePanelTest, TheOfferIsTheFirstStepNotOwnedEvenWhenALaterOneIsOwned) {
    InventoryService& inventory = InventoryService::Instance();
    inventory.GiveCurrency("Coin", 1000);
    // Goes straight to the inventory because the panel sells in ladder order and would not offer
    // step 2 yet. It is done before the tap, so the panel opens on a ladder that already has the
    // gap.
    ASSERT_TRUE(inventory.BuyUpgrade("Alpha", "Alpha_Engine_2"));  // bought past the panel
    ASSERT_TRUE(_screen->Tap("UpgradeButton_Engine"));
    ASSERT_NE(Offered(), nullptr);
    EXPECT_EQ(Offered()->Id, "Alpha_Engine_1");
    EXPECT_EQ(Panel(), (PanelView{"0/3", Price(100), true}));

    ASSERT_TRUE(_screen->Tap("GarageBuyUpgrade"));
    EXPECT_TRUE(inventory.IsUpgradePurchased("Alpha", "Alpha_Engine_1"));
    EXPECT_FALSE(inventory.IsUpgradePurchased("Alpha", "Alpha_Engine_3"));
    // Step 2 was paid for once, directly, and step 1 through the panel; closing the gap does not
    // charge step 2 again.
    EXPECT_EQ(inventory.GetCurrencyBalance("Coin"), 1000 - 200 - 100);
    EXPECT_EQ(Panel(), (PanelView{"2/3", Price(300), true}));
}

TEST_F(UpgradePanelTest, ALadderLongerThanTheMarksShowsAllTheMarks) {
    // Read before any category is tapped: the buttons show their marks and price from the moment
    // the screen opens.
    EXPECT_EQ(Button("Fuel"), (ButtonView{5, 0, "$10"}));
    InventoryService::Instance().GiveCurrency("Coin", 1000);
    ASSERT_TRUE(_screen->Tap("UpgradeButton_Fuel"));
    EXPECT_EQ(Panel(), (PanelView{"0/6", Price(10), true}));
    // Six purchases complete the ladder although there are only five marks. The marks stop at
    // five, while the panel's counter goes by the real six steps.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(_screen->Tap("GarageBuyUpgrade"));
    EXPECT_EQ(Button("Fuel"), (ButtonView{5, 5, Localize("GarageMaxLevel")}));
    EXPECT_EQ(Panel(), (PanelView{Localize("GarageMaxLevel"), "", false}));
}

}  // namespace
}  // namespace rr
