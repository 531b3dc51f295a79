/*
 * Checks the house advert from its size arithmetic and its JSON list up to the frame a player sees
 * and taps. In the fixture tests a request goes through the ads manager, or directly to QorAds,
 * which takes the first app of its list and opens an AdsFrameController for it. The frame then
 * ends by its close button, by a tap on the picture, by a direct hide or with the scene. Opening
 * and closing are animated, so the steps between calls decide which state a check meets.
 */
#include "ads/qor_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_frame_controller.h"
#include "ads/qor_ads_service.h"
#include "ads_ui_fixture.h"
#include "fake_url_opener.h"
#include "platform/log/log_capture.h"
#include "platform/scenes/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "scripted_ads_service.h"

namespace {

using platform::Vector2;
using rr::AdsFrameController;
using rr::AdsType;
using rr::ItemAdsSettings;
using rr::QorAds;
using rr::QorAdsSettings;

// Width over height, like the picture aspects it is paired with below.
constexpr float kSixteenByNine = 16.0f / 9.0f;

// The expected sizes follow from a canvas 1080 units high. At 16:9 it is 1920 wide, so 80 percent
// is a box of 1536 x 864. A 2:1 picture meets the width first and gets 1536 / 2 = 768 in height; a
// square one meets the height and becomes 864 x 864. At 4:3 the canvas is 1440 wide, the box 1152,
// and the 2:1 picture 1152 x 576.
TEST(AdsFrameSize, ThePictureFillsAtMostEightyPercentOfTheCanvasKeepingItsAspect) {
    struct Case {
        float screenAspect;
        float pictureAspect;
        Vector2 picture;
    };
    for (const Case c :
         {Case{kSixteenByNine, 2.0f, {1536.0f, 768.0f}}, Case{kSixteenByNine, 1.0f, {864.0f, 864.0f}},
          Case{kSixteenByNine, 0.5f, {432.0f, 864.0f}}, Case{4.0f / 3.0f, 2.0f, {1152.0f, 576.0f}},
          Case{kSixteenByNine, 16.0f / 9.0f, {1536.0f, 864.0f}}}) {
        const Vector2 picture = AdsFrameController::PictureSize(c.screenAspect, c.pictureAspect);
        EXPECT_NEAR(picture.x, c.picture.x, 0.01f) << c.screenAspect << " " << c.pictureAspect;
        EXPECT_NEAR(picture.y, c.picture.y, 0.01f) << c.screenAspect << " " << c.pictureAspect;
        // The border is added on both sides of the picture: 2 x 28 = 56 in width and 2 x 20 = 40
        // in height.
        const Vector2 frame = AdsFrameController::FrameSize(c.screenAspect, c.pictureAspect, {28.0f, 20.0f});
        EXPECT_NEAR(frame.x, c.picture.x + 56.0f, 0.01f);
        EXPECT_NEAR(frame.y, c.picture.y + 40.0f, 0.01f);
    }
}

// Asks both the static check and the service for each kind value from 0 to 7, so the two cannot
// drift apart unnoticed.
TEST(QorAdsReadiness, OnlyCrossPromotionIsEverAvailable) {
    rr::testing::HeadlessOptions options;
    options.media = false;
    rr::testing::HeadlessEngine headless(options);
    auto& service = headless.CreateWith<rr::QorAdsService>("Adaptor");
    for (int kind = 0; kind <= 7; ++kind) {
        const auto type = static_cast<AdsType>(kind);
        EXPECT_EQ(QorAds::IsReady(type), type == AdsType::CrossPromo) << kind;
        EXPECT_EQ(service.IsAdsAvailable(type), type == AdsType::CrossPromo) << kind;
    }
    EXPECT_FALSE(service.IsBannerShowed());
    EXPECT_EQ(service.NetworkName, "QorAds");
}

TEST(QorAdsSettingsJson, TheListIsWrittenByFieldNames) {
    QorAdsSettings settings;
    settings.Version = 3;
    settings.AppsSettings = {
        {"Pebble Pilot", "https://apps.example.com/p", "Sprites/Promo/p_icon", "Sprites/Promo/p"}};
    // The whole text is compared, so a renamed, reordered or added field fails here. The raw
    // string pieces are joined by the compiler into one line without spaces.
    EXPECT_EQ(
        settings.ToJson(),
        R"({"Version":3,"AppsSettings":[{"AppName":"Pebble Pilot","StoreUrl":"https://apps.example.com/p",)"
        R"("IconTexture":"Sprites/Promo/p_icon","FullTexture":"Sprites/Promo/p"}]})");
    for (const ItemAdsSettings& app : rr::DefaultQorAdsSettings().AppsSettings) {
        EXPECT_TRUE(app.StoreUrl.starts_with("https://")) << app.AppName;
    }
}

// The game's ads world with the house advert shown through the manager.
class CrossPromotionTest : public ::testing::Test {
protected:
    // Null when no advert is open, so callers assert on the result before using it.
    AdsFrameController* Frame() { return world.headless.Engine().FindObjectOfType<AdsFrameController>(); }
    // Looks for the object by name. After a tap this is already true in the same frame, whereas
    // Frame() is checked only after a further step.
    bool Gone() const { return world.headless.Find("AdsFrame") == nullptr; }

    /// The house advert through the ads manager, as any caller would ask for it.
    AdsFrameController* ShowThroughManager() {
        // EXPECT instead of ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot be used in a function that returns a pointer.
        EXPECT_TRUE(world.manager->IsAdsLoaded(AdsType::CrossPromo));
        EXPECT_TRUE(world.manager->ShowAds(AdsType::CrossPromo, &listener));
        return Frame();
    }

    ads_test::AdsUiWorld world;
    ads_test::RecordingListener listener;
};

TEST_F(CrossPromotionTest, TheManagerOpensTheFirstAppsAdvertFramedToTheScreen) {
    rr::ui::AddImage(*world.canvas, "MenuBackground", "Sprites/UI/title_background",
                     rr::ui::Placement::Fill());
    AdsFrameController* frame = ShowThroughManager();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->AdsSettings().AppName, "Pebble Pilot");
    EXPECT_TRUE(frame->IsAnimating());
    ASSERT_NE(world.headless.Find("QorAds"), nullptr);
    // The cross-promotion object must sit in the scene of survivors, or the next scene load would
    // take it away.
    EXPECT_EQ(world.headless.Engine().Scenes().Survivors().Find("QorAds"), world.headless.Find("QorAds"));

    // The banner is 2:1 on a 16:9 screen: 1536 x 768 canvas units inside the border.
    const Vector2 border = frame->FrameBorder();
    // "Frame" is the bordered box and "AdsImage" the picture inside it, so their sizes differ by
    // the border on both sides.
    const auto& frameRect = platform::ui::RectTransformOf(*world.headless.Find("Frame"));
    EXPECT_NEAR(frameRect.Size().x, 1536.0f + 2.0f * border.x, 0.01f);
    EXPECT_NEAR(frameRect.Size().y, 768.0f + 2.0f * border.y, 0.01f);
    const auto& picture = platform::ui::RectTransformOf(*world.headless.Find("AdsImage"));
    EXPECT_NEAR(picture.Size().x, 1536.0f, 0.01f);
    EXPECT_NEAR(picture.Size().y, 768.0f, 0.01f);
    EXPECT_NE(world.headless.Find("AdsImage")->GetComponent<platform::ui::Image>()->GetSprite(), nullptr);

    // Long enough for the opening to end, so the backdrop and the scale can be compared with their
    // resting values.
    world.headless.StepSeconds(0.6f);
    EXPECT_FALSE(frame->IsAnimating());
    EXPECT_FLOAT_EQ(world.headless.Find("Backdrop")->GetComponent<platform::ui::RawImage>()->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(world.headless.Find("Frame")->GetTransform().LocalScale().x, 1.0f);
    world.Screenshot("cross_promotion");
    EXPECT_TRUE(listener.Completed.empty()) << "the house advert reports nothing";

    // A rewarded video is never served by the house advert.
    world.headless.StepSeconds(1.0f);
    EXPECT_TRUE(world.manager->ShowAds(AdsType::Reward, &listener));
    // Still the one frame opened above: the manager accepted the reward request, yet no second
    // house advert appeared.
    EXPECT_EQ(world.headless.Engine().FindObjectsOfType<AdsFrameController>().size(), 1u);
}

// The button does take the click during the opening, but the frame drops the request instead of
// queueing it, so the advert is still there a second later.
TEST_F(CrossPromotionTest, CloseIsIgnoredWhileTheFrameAnimates) {
    AdsFrameController* frame = ShowThroughManager();
    ASSERT_NE(frame, nullptr);
    world.headless.StepFrames(3);
    EXPECT_TRUE(world.Click("AdsClose"));
    world.headless.StepSeconds(1.0f);
    ASSERT_FALSE(Gone()) << "a close during the opening animation is ignored";

    EXPECT_TRUE(world.Click("AdsClose"));
    EXPECT_TRUE(frame->IsAnimating());
    world.headless.StepSeconds(0.2f);
    // It must neither cut the closing short nor start it again: the frame is still there right
    // after the call and gone 0.4 s later, 0.6 s after the accepted click.
    frame->Hide();  // a second close while closing
    EXPECT_FALSE(Gone());
    world.headless.StepSeconds(0.4f);
    EXPECT_TRUE(Gone());
    EXPECT_TRUE(world.headless.Engine().FindObjectsOfType<AdsFrameController>().empty());
}

// Unlike the close button, a tap on the picture is not held back by the animation. The 0.05 s wait
// lands in the opening and the 1.0 s wait well after it.
TEST_F(CrossPromotionTest, ATapOpensTheStorePageAndRemovesTheFrameAtOnceEvenWhileOpening) {
    for (const float wait : {0.05f, 1.0f}) {
        // Made anew in each pass and before the click, so its file holds just the one address that
        // this pass opened.
        const ads_test::FakeUrlOpener opener;
        ASSERT_NE(ShowThroughManager(), nullptr);
        world.headless.StepSeconds(wait);
        EXPECT_TRUE(world.Click("AdsImage")) << wait;
        EXPECT_TRUE(Gone()) << wait;  // inactive at once
        world.headless.StepFrames(1);
        EXPECT_EQ(Frame(), nullptr) << wait;
        EXPECT_EQ(opener.Opened(), "https://apps.example.com/stonepine-games/pebble-pilot\n") << wait;
    }
}

TEST_F(CrossPromotionTest, WhateverTheListHoldsTheFirstAppIsShown) {
    const ItemAdsSettings pebble{"Pebble Pilot", "https://apps.example.com/p", "",
                                 "Sprites/Promo/pebble_pilot_banner"};
    const ItemAdsSettings harbor{"Harbor Hop", "https://apps.example.com/h", "",
                                 "Sprites/Promo/harbor_hop_banner"};
    // An icon stands in the place of the full picture to get a square one, which is limited by
    // height and comes out 864 wide instead of 1536.
    const ItemAdsSettings square{"Square", "https://apps.example.com/s", "", "Sprites/Promo/harbor_hop_icon"};
    struct Case {
        std::vector<ItemAdsSettings> apps;
        const char* shown;
        float width;  // canvas units of the picture
    };
    for (const Case& c :
         {Case{{harbor, pebble}, "Harbor Hop", 1536.0f}, Case{{pebble, harbor}, "Pebble Pilot", 1536.0f},
          Case{{square, pebble}, "Square", 864.0f}}) {
        QorAdsSettings settings;
        settings.AppsSettings = c.apps;
        auto& qor = world.headless.CreateWith<QorAds>("OtherList", settings);
        // The static Show works on the current instance, so this confirms that the list just
        // created is the one being tested.
        ASSERT_EQ(&QorAds::Instance(), &qor);
        QorAds::Show(AdsType::CrossPromo, &listener);
        AdsFrameController* frame = Frame();
        ASSERT_NE(frame, nullptr) << c.shown;
        EXPECT_EQ(frame->AdsSettings().AppName, c.shown);
        EXPECT_NEAR(platform::ui::RectTransformOf(*world.headless.Find("AdsImage")).Size().x, c.width, 0.01f)
            << c.shown;
        // Clears the frame and the list's object before the next pass, with a step for the removal
        // to take effect. A leftover frame could be the one that Frame() finds next time.
        frame->HideNoAnimation();
        world.headless.Engine().Destroy(qor.GetGameObject());
        world.headless.StepFrames(1);
    }
}

TEST_F(CrossPromotionTest, NothingOpensForOtherKindsAnEmptyListOrAMissingPicture) {
    for (const AdsType type : {AdsType::Reward, AdsType::Banner, AdsType::Offerwall}) {
        QorAds::Show(type, &listener);
        EXPECT_EQ(Frame(), nullptr) << static_cast<int>(type);
    }
    {
        platform::LogCapture log;
        // ShowAds is called on the object itself, so the outcome does not depend on which instance
        // is current.
        auto& empty = world.headless.CreateWith<QorAds>("EmptyList", QorAdsSettings{});
        empty.ShowAds(AdsType::CrossPromo, &listener);
        EXPECT_EQ(Frame(), nullptr);
        EXPECT_TRUE(log.Contains("list is empty", platform::LogLevel::Error));
    }
    {
        platform::LogCapture log;
        QorAdsSettings broken;
        // The entry is complete apart from a picture that cannot be loaded. No frame may be left
        // behind, and the error log is what tells why nothing opened.
        broken.AppsSettings = {{"Lost", "https://apps.example.com/l", "", "Sprites/Promo/no_such_picture"}};
        world.headless.CreateWith<QorAds>("BrokenList", broken).ShowAds(AdsType::CrossPromo, &listener);
        EXPECT_TRUE(Gone());
        EXPECT_TRUE(log.Contains("cannot be shown", platform::LogLevel::Error));
    }
}

// The advert belongs to the scene it was opened in, while QorAds outlives it. Comparing addresses
// shows that the object was kept and not replaced by an equal one, and the count that the load
// added no second.
TEST_F(CrossPromotionTest, TheAdvertGoesWithTheSceneButTheCrossPromotionStays) {
    world.headless.Engine().Scenes().Register("Garage", [](platform::Scene&) {});
    ASSERT_NE(ShowThroughManager(), nullptr);
    QorAds* qor = &QorAds::Instance();
    world.headless.LoadScene("Garage");
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_EQ(&QorAds::Instance(), qor);
    EXPECT_EQ(world.headless.Engine().FindObjectsOfType<QorAds>().size(), 1u);
}

}  // namespace
