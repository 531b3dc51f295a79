// The first screen played through from a real start-up: buying a level with too few and with
// enough coins, going on to the garage, and finding everything bought again after a restart.
#include <gtest/gtest.h>

#include <string>

#include "menus/ui_confirm_level_purchase_popup_controller.h"
#include "menus/ui_level_scroll_controller.h"
#include "menus/ui_level_view.h"
#include "menus/ui_low_money_popup_controller.h"
#include "menus/ui_popup_controller.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temporary_directory.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "progression/inventory_service.h"
#include "session/gameplay_context.h"
#include "app/game_scenes.h"
#include "shell/localize.h"
#include "shell/scene_loader.h"
#include "shell/scene_names.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

// One run of the game on a data folder, from the boot scene to the level menu.
class GameRun {
public:
    // The stored inventory goes into the settings before the content is registered and the boot
    // scene is loaded, so start-up finds it as if an earlier run had left it. With null nothing is
    // written and the run sees just what the data folder already holds.
    explicit GameRun(const std::filesystem::path& data, const char* storedInventory = nullptr) {
        testing::HeadlessOptions options;
        options.dataDirectory = data;
        _headless = std::make_unique<testing::HeadlessEngine>(options);
        if (storedInventory != nullptr) Engine().Settings().SetString(InventoryService::kInventoryKey, storedInventory);
        RegisterGameContent(Engine());
        Engine().Scenes().LoadSceneNow(scenes::kBoot, platform::LoadSceneMode::Single);
    }
    // The engine is asked to quit and gets one more frame to act on it before the member is
    // destroyed. A later run on the same folder must not begin before this has ended, which is why
    // the restart test puts each run in its own block.
    ~GameRun() {
        Engine().Quit();
        _headless->StepFrames(1);
    }

    platform::Engine& Engine() { return _headless->Engine(); }
    // Both conditions are needed: the new scene can already be active while the loader is still
    // finishing, and a tap at that moment would come too early. False means the scene was not
    // reached within the limit of 15.
    bool ReachScene(const char* name) {
        return _headless->StepUntil(
            [&] { return Engine().Scenes().ActiveScene().Name() == name && !SceneLoader::Instance().InProgress(); }, 15.0f);
    }
    // True needs both an object of that name and a click that the UI accepted. A frame passes in
    // either case, so the effects of the click can be checked right after the call.
    bool Tap(const std::string& name) {
        platform::GameObject* object = Engine().FindObject(name);
        const bool taken = object != nullptr && platform::ui::UiSystem::Current().Click(*object);
        _headless->StepFrames(1);
        return taken;
    }
    template <class T>
    T* Find(const std::string& name) {
        // A missing object and an object without the component both give null.
        platform::GameObject* object = Engine().FindObject(name);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    // The strip has no focused card while it moves, so a focused one means it has come to rest.
    // The level menu must be loaded, as the strip is used without a null check.
    bool StripRests() {
        return _headless->StepUntil([&] { return Find<UILevelScrollController>("LevelStrip")->FocusedItem() != nullptr; });
    }
    // The popup is looked up again on each poll because it may not exist yet when the wait begins.
    // Existing is not enough: its lock must also be off before its buttons are tapped.
    bool PopupOpen(const std::string& name) {
        return _headless->StepUntil([&] {
            auto* popup = Find<UIPopupController>(name);
            return popup != nullptr && !popup->Locked;
        });
    }
    void Seconds(float seconds) { _headless->StepSeconds(seconds); }

private:
    std::unique_ptr<testing::HeadlessEngine> _headless;
};

// The coins run 1000, then 1700 after the gift, then 200 after paying 1500. The second run repeats
// the checks on the same folder, so they pass only if the purchase was stored.
TEST(LevelMenuFlow, BuyTheSecondLevelGoToTheGarageAndKeepItAfterARestart) {
    // Declared outside both blocks so that the folder outlives the first run and the second can
    // read it.
    const platform::TemporaryDirectory data("rr-menu-flow");
    {
        GameRun run(data.Path(), R"({"CurrencyBalances":[{"Id":"Coin","Balance":1000}]})");
        ASSERT_TRUE(run.ReachScene(scenes::kLevelMenu));
        EXPECT_EQ(run.Find<platform::ui::Text>("CoinBalanceLabel")->GetText(), "1000");

        // Too few coins: the popup names the missing 500.
        ASSERT_TRUE(run.Tap("LevelCard_Desert"));
        // The first tap only moves the strip to the card. The second must wait until the card is
        // focused, or it would not count as a wish to buy.
        ASSERT_TRUE(run.StripRests());
        ASSERT_TRUE(run.Tap("LevelCard_Desert"));
        ASSERT_TRUE(run.PopupOpen("LowMoneyPopup"));
        // The expected text comes from the same formatter and text table as the popup, so a change
        // of wording does not break the test; the amount is 1500 - 1000 = 500.
        EXPECT_EQ(run.Find<platform::ui::Text>("LowMoneyPopupMessage")->GetText(),
                  UILowMoneyPopupController::FormatDelta(Localize("PopupLowMoneyMessage"), 500));
        ASSERT_TRUE(run.Tap("LowMoneyOkButton"));
        run.Seconds(0.7f);

        // A run pays coins; now the level can be bought.
        InventoryService::Instance().GiveCurrency("Coin", 700);
        // The play button acts on the focused card, which is still Desert, so no new tap on the
        // card is needed.
        ASSERT_TRUE(run.Tap("PlayButton"));
        ASSERT_TRUE(run.PopupOpen("LevelConfirmPopup"));
        ASSERT_TRUE(run.Tap("LevelConfirmOkButton"));
        EXPECT_EQ(InventoryService::Instance().GetCurrencyBalance("Coin"), 200);
        EXPECT_FALSE(run.Find<UILevelView>("LevelCard_Desert")->IsLocked);
        run.Seconds(1.0f);

        // The same button now leads to the garage, because the focused level is no longer locked.
        ASSERT_TRUE(run.Tap("PlayButton"));
        ASSERT_TRUE(run.ReachScene(scenes::kGarageMenu));
        EXPECT_EQ(GameplayContext::Instance().SelectedLevel()->Id, "Desert");
    }
    {
        // No inventory is passed this time: passing one would overwrite what the first run saved.
        GameRun run(data.Path());
        ASSERT_TRUE(run.ReachScene(scenes::kLevelMenu));
        EXPECT_TRUE(InventoryService::Instance().IsLevelPurchased("Desert"));
        EXPECT_EQ(InventoryService::Instance().GetCurrencyBalance("Coin"), 200);
        EXPECT_EQ(run.Find<platform::ui::Text>("CoinBalanceLabel")->GetText(), "200");
        const UILevelView* desert = run.Find<UILevelView>("LevelCard_Desert");
        EXPECT_FALSE(desert->IsLocked);
        EXPECT_EQ(run.Find<UILevelScrollController>("LevelStrip")->FocusedItem(), desert) << "the last choice comes back";
        EXPECT_EQ(run.Find<platform::ui::Text>("PlayButtonCaption")->GetText(), Localize("MenuPlayButton"));
    }
}

// The coin entry is readable, while the Meadow entry holds the fractional distance 12.5. The
// readable part must survive, and the player must be told about the rest.
TEST(LevelMenuFlow, DamagedProgressIsToldOnceAtTheFirstMenuWithTheNameOfTheKeptCopy) {
    const platform::TemporaryDirectory data("rr-salvage-menu");
    GameRun game(data.Path(), R"({"CurrencyBalances":[{"Id":"Coin","Balance":900}],)"
                              R"("LevelConfigs":[{"Id":"Meadow","State":1,"ReachedDistance":12.5}]})");
    ASSERT_TRUE(game.ReachScene(scenes::kLevelMenu));
    ASSERT_TRUE(game.PopupOpen("MessagePopup"));
    std::string kept;
    // The full name of the copy is not known beforehand, so the folder is searched by extension.
    // If there is no copy the name stays empty and the next assertion ends the test.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
        if (entry.path().extension() == ".bad") kept = entry.path().filename().string();
    }
    ASSERT_TRUE(kept.starts_with("Inventory.")) << kept;
    EXPECT_EQ(game.Find<platform::ui::Text>("MessagePopupTitle")->GetText(), Localize("PopupSalvageTitle"));
    EXPECT_EQ(game.Find<platform::ui::Text>("MessagePopupMessage")->GetText(),
              "Part of your saved progress could not be read. A copy was kept.\n" + kept);
    EXPECT_EQ(InventoryService::Instance().GetCurrencyBalance("Coin"), 900);
    // The file name is one word wider than the box at the usual size: the text shrinks so it is not cut.
    auto* message = game.Find<platform::ui::Text>("MessagePopupMessage");
    EXPECT_LT(message->FontSize, 46.0f);
    // The probe measures the file name alone in the style of the message. Measuring the message
    // itself would include its longer first sentence, which may wrap, while the name has to fit on
    // one line.
    platform::ui::Text& probe = game.Engine().CreateObject("Probe").AddComponent<platform::ui::Text>();
    probe.FontSize = message->FontSize;
    probe.Bold = message->Bold;
    probe.OutlineWidth = message->OutlineWidth;
    probe.SetText(kept);
    EXPECT_LE(probe.PreferredSize().x, message->GetRectTransform().Size().x);

    EXPECT_TRUE(game.Tap("MessageOkButton"));
    game.Seconds(1.0f);
    EXPECT_EQ(game.Find<UIPopupController>("MessagePopup"), nullptr) << "closed";
    // The menu has already taken the notice to show it, so taking it again gives nothing.
    EXPECT_EQ(InventoryService::TakeSalvageNotice(), std::nullopt) << "told once";
}

}  // namespace
}  // namespace rr
