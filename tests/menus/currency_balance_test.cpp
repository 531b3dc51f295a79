/*
 * Checks the label that shows a currency balance and flashes when the balance changes. The
 * inventory service is the source: giving or taking coins updates the text and starts the flash
 * within the same call, and stepping the engine then fades the colour to the resting one. A loss
 * flashes red, a gain or a change of zero green, and a new flash replaces the running one.
 * Switching the label on only refreshes the text. The fade runs on game time, so tests wait a
 * little over a second for it to end.
 */
#include <gtest/gtest.h>

#include "menus/ui_currency_balance_controller.h"
#include "platform/loop/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "progression/currency_info.h"
#include "progression/inventory_service.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

// Deliberately not white, the label's colour before any flash, so a label that was never touched
// can be told from one that has faded to rest.
const platform::Color kResting{0.9f, 0.9f, 0.8f, 1.0f};
const CurrencyInfo kCoin{"Coin"};

class CoinDisplay : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Given before the controller exists, so the first balance of 100 is a starting value and
        // not a change that would flash.
        InventoryService::Instance().GiveCurrency(kCoin, 100);
        platform::GameObject& canvas = Headless().CreateObject("Canvas");
        canvas.AddComponent<platform::ui::Canvas>();
        platform::GameObject& object = canvas.CreateChild("Balance");
        label = &object.AddComponent<platform::ui::Text>();
        label->SetText("Coins");  // the scene's placeholder
        object.AddComponent<UICurrencyBalanceController>(label, kCoin, kResting);
        Headless().StepFrames(1);
    }
    // Compares red, green and blue within 0.001 and leaves alpha out.
    bool Near(platform::Color a, platform::Color b) {
        return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
    }

    platform::ui::Text* label = nullptr;
};

TEST_F(CoinDisplay, ShowsTheBalanceWithoutAFlashWhenEnabled) {
    EXPECT_EQ(label->GetText(), "100");
    EXPECT_TRUE(Near(label->GetColor(), platform::Color::White())) << "no flash, the colour is left alone";
}

TEST_F(CoinDisplay, ALossFlashesRedAndFadesBackOverAboutASecond) {
    InventoryService::Instance().TakeCurrency(kCoin, 40);
    // No frame is stepped in between: the text and the full red are there as soon as the call
    // returns.
    EXPECT_EQ(label->GetText(), "60");
    const platform::Color first = label->GetColor();
    EXPECT_GT(first.r, 0.95f);
    EXPECT_LT(first.g, 0.05f);
    Headless().StepSeconds(0.1f);
    const platform::Color early = label->GetColor();
    EXPECT_GT(early.g, first.g) << "on its way back";
    EXPECT_FALSE(Near(early, kResting));
    // Together with the 0.1 s above this makes 1.05 s, just past the fade. The comparison is
    // exact, so the fade has to end on the resting colour itself and not merely close to it.
    Headless().StepSeconds(0.95f);
    EXPECT_EQ(label->GetColor(), kResting) << "exactly, once a second has passed";
}

TEST_F(CoinDisplay, AGainOrNoChangeFlashesGreen) {
    for (const int amount : {250, 0}) {
        // Longer than a whole fade, so the green seen for the change of 0 is a new flash and not
        // what is left of the one for 250.
        Headless().StepSeconds(1.2f);
        const std::string before = label->GetText();
        InventoryService::Instance().GiveCurrency(kCoin, amount);
        EXPECT_EQ(label->GetText(), std::to_string(std::stoll(before) + amount));
        EXPECT_GT(label->GetColor().g, 0.95f) << amount;
        EXPECT_LT(label->GetColor().r, 0.05f) << amount;
    }
}

TEST_F(CoinDisplay, ASecondChangeCutsTheRunningFadeOff) {
    InventoryService::Instance().GiveCurrency(kCoin, 10);
    Headless().StepSeconds(0.1f);
    InventoryService::Instance().TakeCurrency(kCoin, 5);
    EXPECT_GT(label->GetColor().r, 0.95f) << "the red flash starts at once";
    EXPECT_LT(label->GetColor().g, 0.05f);
    Headless().StepSeconds(0.1f);
    // A fade still running from the first change would pull the colour towards green; red staying
    // ahead shows that only the second one is at work.
    EXPECT_LT(label->GetColor().g, label->GetColor().r) << "fading from red, not from the green of the first";
    Headless().StepSeconds(0.95f);
    EXPECT_EQ(label->GetColor(), kResting);
}

TEST_F(CoinDisplay, OtherCurrenciesAreIgnoredAndChangesWhileDisabledShowWithoutAFlash) {
    InventoryService::Instance().GiveCurrency("Gem", 5);
    EXPECT_EQ(label->GetText(), "100");
    EXPECT_TRUE(Near(label->GetColor(), platform::Color::White()));

    // The change arrives while the label is off, so the 107 has to come from reading the balance
    // again when it is switched on.
    label->GetGameObject().SetActive(false);
    InventoryService::Instance().GiveCurrency(kCoin, 7);
    label->GetGameObject().SetActive(true);
    EXPECT_EQ(label->GetText(), "107");
    EXPECT_TRUE(Near(label->GetColor(), platform::Color::White()));
}

TEST_F(CoinDisplay, TheFadeStandsStillWhileTheGameIsPaused) {
    platform::Time::SetTimeScale(0.0f);
    Headless().StepFrames(1);  // a paused frame: no game time passes
    InventoryService::Instance().TakeCurrency(kCoin, 1);
    // Twice the length of the fade in real time, yet the colour has to stay at full red until the
    // time scale is back at 1.
    Headless().StepSeconds(2.0f);
    EXPECT_GT(label->GetColor().r, 0.95f);
    EXPECT_LT(label->GetColor().g, 0.05f);
    platform::Time::SetTimeScale(1.0f);
    Headless().StepSeconds(1.1f);
    EXPECT_TRUE(Near(label->GetColor(), kResting));
}

}  // namespace
}  // namespace rr
