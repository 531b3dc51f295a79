#include "platform/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/component_ref.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "ui_test_support.h"

namespace {

using rr::testing::HeadlessEngine;
using rr::testing::ui::MakeCanvas;
using rr::testing::ui::MakeNode;

TEST(UiTweens, AlphaAndPositionTweensStartFromTheValueAtTheirStartAndKeepTheColour) {
    HeadlessEngine headless;
    platform::GameObject& canvas = MakeCanvas(headless, "Canvas");
    platform::GameObject& backdrop = MakeNode(canvas, "Backdrop", {});
    auto& image = backdrop.AddComponent<platform::ui::RawImage>();
    image.SetColor({0.2f, 0.3f, 0.4f, 1.0f});
    // A delayed fade on real time, as a pause window's backdrop fades while the game stands still.
    platform::ui::TweenAlpha(image, 0.33f, 0.25f).SetDelay(0.1f).SetRealTime();
    auto& rect = *backdrop.GetComponent<platform::ui::RectTransform>();
    platform::ui::TweenAnchoredPosition(rect, {300, 0}, 0.5f);
    image.SetAlpha(0.0f);  // changed before the fade starts: the fade starts from here
    platform::Time::SetTimeScale(0.0f);
    headless.StepSeconds(0.1f + 0.125f);
    EXPECT_NEAR(image.Alpha(), 0.165f, 0.02f);
    headless.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(image.Alpha(), 0.33f);
    EXPECT_EQ(image.GetColor().WithAlpha(1.0f), (platform::Color{0.2f, 0.3f, 0.4f, 1.0f}));
    EXPECT_FLOAT_EQ(rect.AnchoredPosition.x, 0.0f);  // a game-time tween waits at time scale 0
    platform::Time::SetTimeScale(1.0f);
    headless.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition.x, 300.0f);
}

}  // namespace

namespace {

// Holds a reference to another object's image, as a scroll view holds its content.
class ImageHolder final : public platform::Component {
public:
    platform::ui::ComponentRef<platform::ui::RawImage> image;
};

TEST(UiTweens, AGraphicDestroyedOnItsOwnEndsItsTweensAndItsReferences) {
    HeadlessEngine headless;
    platform::GameObject& canvas = MakeCanvas(headless, "Canvas");
    platform::GameObject& badge = MakeNode(canvas, "Badge", {});
    auto& image = badge.AddComponent<platform::ui::RawImage>();
    ImageHolder& holder = headless.CreateWith<ImageHolder>("holder");
    holder.image.Set(&image);
    platform::Tweens& tweens = headless.Engine().GetTweens();
    const platform::TweenHandle fade = platform::ui::TweenAlpha(image, 0.0f, 1.0f).Handle();
    const platform::TweenHandle tint = platform::ui::TweenColor(image, {1, 0, 0, 1}, 1.0f).Handle();
    bool completed = false;
    const platform::TweenHandle value =
        tweens.Value(0.0f, 1.0f, 1.0f, [&image](float v) { image.SetAlpha(v); }, &image)
            .OnComplete([&] { completed = true; })
            .Handle();
    headless.StepFrames(2);

    headless.Engine().Destroy(image);  // the object stays
    headless.StepFrames(120);          // under the address sanitizer a write to the freed image fails here
    EXPECT_FALSE(tweens.IsRunning(fade));
    EXPECT_FALSE(tweens.IsRunning(tint));
    EXPECT_FALSE(tweens.IsRunning(value));
    EXPECT_FALSE(completed);
    EXPECT_EQ(holder.image.Get(), nullptr);
    EXPECT_NE(headless.Find("Badge"), nullptr);
}

}  // namespace
