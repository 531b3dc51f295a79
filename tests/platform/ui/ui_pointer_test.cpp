/*
 * Sends touches to buttons on a 1920 × 1080 headless screen and counts the clicks that come out.
 * Hand-made gestures go through the touch injector as press, move and release with frames stepped
 * in between, so the UI sees them as separate states; the last test calls the UI system directly
 * instead. The counts live in CountedButton objects on the test's stack, which MakeButton ties to
 * the buttons. They run on through a test, so later expectations build on earlier ones.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "ui_test_support.h"

namespace {

using platform::GameObject;
using platform::Vector2;
using platform::ui::Button;
using rr::testing::HeadlessEngine;
using rr::testing::ui::MakeCanvas;
using rr::testing::ui::MakeNode;
using rr::testing::ui::Place;
using rr::testing::ui::Tap;
using rr::testing::ui::TouchInjector;

// A button with an image whose clicks are counted.
struct CountedButton {
    GameObject* object = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

void MakeButton(GameObject& parent, const std::string& name, const Place& place, CountedButton& out) {
    out.object = &MakeNode(parent, name, place);
    out.object->AddComponent<platform::ui::Image>();
    out.button = &out.object->AddComponent<Button>();
    // Captures `out` by reference, so the CountedButton must stay at its address while the button
    // can still be clicked.
    out.button->OnClick.Subscribe([&out] { ++out.clicks; });
}

// Screen 1920 × 1080: canvas units are pixels.
class UiPointer : public ::testing::Test {
protected:
    HeadlessEngine headless;
    GameObject& canvas = MakeCanvas(headless, "Canvas");
};

TEST_F(UiPointer, ATapReachesOnlyTheTopmostGraphic) {
    CountedButton below;
    CountedButton above;
    MakeButton(canvas, "Below", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 200}}, below);  // 100..400
    MakeButton(canvas, "Above", {{0, 0}, {0, 0}, {0, 0}, {300, 100}, {300, 200}}, above);  // 300..600

    // x 350 lies in the overlap 300..400, where the later sibling is on top; x 150, tapped next,
    // lies in the first button alone.
    Tap(headless, {350, 200});
    EXPECT_EQ(above.clicks, 1);
    EXPECT_EQ(below.clicks, 0);
    Tap(headless, {150, 200});
    EXPECT_EQ(below.clicks, 1);
    EXPECT_EQ(above.clicks, 1);

    above.object->SetActive(false);  // an inactive object is not hit
    Tap(headless, {350, 200});
    EXPECT_EQ(below.clicks, 2);
}

TEST_F(UiPointer, TheCanvasWithTheHigherSortingOrderIsHitFirstAndTextLetsTouchesThrough) {
    GameObject& front = MakeCanvas(headless, "Front", 5);  // made after, but sorted in front
    CountedButton back;
    CountedButton top;
    MakeButton(canvas, "Back", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 200}}, back);
    MakeButton(front, "Top", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 200}}, top);
    // Written after creation, so the hit order has to come from the present value; an order fixed
    // at 5 would send the tap to Top.
    front.GetComponent<platform::ui::Canvas>()->SortingOrder = -1;  // now behind the first canvas
    // Made after Back and covering the same area, so it would take the tap if text stopped
    // touches.
    GameObject& label = MakeNode(canvas, "Label", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 200}});
    label.AddComponent<platform::ui::Text>().SetText("Play");

    Tap(headless, {200, 200});
    EXPECT_EQ(back.clicks, 1);
    EXPECT_EQ(top.clicks, 0);
}

TEST_F(UiPointer, ReleasingOverAnotherObjectOrDraggingAScrollViewCancelsTheClick) {
    GameObject& view = MakeNode(canvas, "View", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 400}});
    view.AddComponent<platform::ui::Image>();
    GameObject& content = MakeNode(view, "Content", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {3000, 0}});
    auto& scroll = view.AddComponent<platform::ui::ScrollRect>();
    scroll.SetContent(content.GetComponent<platform::ui::RectTransform>());
    CountedButton card;
    MakeButton(content, "Card", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 200}}, card);  // 100..400
    CountedButton other;
    MakeButton(canvas, "Other", {{0, 0}, {0, 0}, {0, 0}, {1200, 100}, {200, 200}}, other);
    TouchInjector& touches = TouchInjector::Of(headless.Engine());

    // Small movement: still a click.
    touches.Press(1, {200, 200});
    headless.StepFrames(1);
    // About 5.8 pixels from the press: 5 across and 3 up.
    touches.MoveTo(1, {205, 203});
    headless.StepFrames(1);
    touches.Release(1);
    headless.StepFrames(1);
    EXPECT_EQ(card.clicks, 1);

    // A drag that starts on the card scrolls the view instead.
    touches.Press(1, {200, 200});
    headless.StepFrames(1);
    for (int i = 1; i <= 5; ++i) {
        // The finger ends at x 100, having gone 100 pixels to the left; the content has to travel
        // more than 90 units for it.
        touches.MoveTo(1, {200.0f - 20.0f * static_cast<float>(i), 200});
        headless.StepFrames(1);
    }
    touches.Release(1);
    headless.StepFrames(1);
    // Still the one click of the first gesture.
    EXPECT_EQ(card.clicks, 1);
    EXPECT_LT(content.GetComponent<platform::ui::RectTransform>()->AnchoredPosition.x, -90.0f);

    // Pressed on the other button, released over the card: neither is clicked.
    touches.Press(1, {1300, 200});
    headless.StepFrames(1);
    touches.MoveTo(1, {150, 200});
    headless.StepFrames(1);
    touches.Release(1);
    headless.StepFrames(1);
    EXPECT_EQ(other.clicks, 0);
    EXPECT_EQ(card.clicks, 1);
}

TEST_F(UiPointer, AHeldButtonShrinksAndAReleasedOneComesBack) {
    CountedButton b;
    MakeButton(canvas, "Button", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}}, b);
    const platform::ui::RectTransform& rect = *b.object->GetComponent<platform::ui::RectTransform>();
    TouchInjector& touches = TouchInjector::Of(headless.Engine());
    touches.Press(1, {200, 200});
    headless.StepFrames(1);
    // One frame is enough for the full effect, here and again after the release.
    EXPECT_FLOAT_EQ(rect.FeedbackScale, 0.95f);
    // 200 × 0.95: CanvasRect includes the feedback scale, so code that measures a held button sees
    // it smaller.
    EXPECT_NEAR(rect.CanvasRect().width, 190.0f, 1e-3f);
    touches.Release(1);
    headless.StepFrames(1);
    EXPECT_FLOAT_EQ(rect.FeedbackScale, 1.0f);
    EXPECT_EQ(b.clicks, 1);
}

TEST_F(UiPointer, ATouchHeldWhenTheApplicationPausesClicksNothing) {
    // The window lost its focus (or the phone went to the home screen) with a finger on a button:
    // the touch is cancelled, the button comes back and the release that follows presses nothing.
    CountedButton b;
    MakeButton(canvas, "Button", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}}, b);
    const platform::ui::RectTransform& rect = *b.object->GetComponent<platform::ui::RectTransform>();
    TouchInjector& touches = TouchInjector::Of(headless.Engine());
    touches.Press(1, {200, 200});
    headless.StepFrames(1);
    // Makes sure that the touch holds the button before the pause; without this the checks below
    // would also pass for a touch that did not arrive.
    ASSERT_FLOAT_EQ(rect.FeedbackScale, 0.95f);
    headless.Engine().SetApplicationPaused(true);
    // The pause lasts one frame and ends before the finger lifts, so the release reaches a running
    // application with no press left to match.
    headless.StepFrames(1);
    headless.Engine().SetApplicationPaused(false);
    touches.Release(1);
    headless.StepFrames(2);
    EXPECT_FLOAT_EQ(rect.FeedbackScale, 1.0f);
    EXPECT_EQ(b.clicks, 0);
    Tap(headless, {200, 200});
    EXPECT_EQ(b.clicks, 1) << "the next tap presses it as usual";
}

TEST_F(UiPointer, SimulatedClicksUseTheSameRoutingAndClickablesAreListed) {
    CountedButton play;
    CountedButton locked;
    CountedButton hidden;
    CountedButton covered;
    MakeButton(canvas, "Play", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}}, play);
    MakeButton(canvas, "Locked", {{0, 0}, {0, 0}, {0, 0}, {400, 100}, {200, 100}}, locked);
    MakeButton(canvas, "Hidden", {{0, 0}, {0, 0}, {0, 0}, {700, 100}, {200, 100}}, hidden);
    MakeButton(canvas, "Covered", {{0, 0}, {0, 0}, {0, 0}, {1000, 100}, {200, 100}}, covered);
    locked.button->SetInteractable(false);
    hidden.object->SetActive(false);
    // Made last, so it lies over Covered: its x 950..1350, y 50..350 takes in the whole of that
    // button's 1000..1200, 100..200.
    GameObject& backdrop = MakeNode(canvas, "Backdrop", {{0, 0}, {0, 0}, {0, 0}, {950, 50}, {400, 300}});
    backdrop.AddComponent<platform::ui::Image>();

    platform::ui::UiSystem& ui = platform::ui::UiSystem::Current();
    // The result tells whether the click got through; the locked, inactive and covered buttons
    // below give false.
    EXPECT_TRUE(ui.Click(*play.object));
    EXPECT_EQ(play.clicks, 1);
    EXPECT_FALSE(ui.Click(*locked.object));
    EXPECT_EQ(locked.clicks, 0);
    EXPECT_FALSE(ui.Click(*hidden.object));
    EXPECT_FALSE(ui.Click(*covered.object));  // the backdrop takes the touch
    EXPECT_EQ(covered.clicks, 0);
    EXPECT_TRUE(ui.ClickAt({150, 150}));
    EXPECT_EQ(play.clicks, 2);

    const std::vector<GameObject*> clickables = ui.ActiveClickables();
    // The list goes by activity and interactability, not by what lies on top, so Covered is in it
    // although Click refuses it. The comparison also fixes the order, here that of creation.
    EXPECT_EQ(clickables, (std::vector<GameObject*>{play.object, covered.object}));
}

}  // namespace
