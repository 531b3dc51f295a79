/*
 * Plays finger drags and direct writes against a horizontal scroll view in a headless engine and
 * checks where the content ends up. SetUp builds canvas, view and content and hooks the recorder
 * to the change event; Drag then feeds one touch frame by frame. The recorder takes a snapshot at
 * the moment the drag ends, so the tests can tell what the finger did from what coasting or
 * springing adds later. Expected places come from one formula: content left = 460 − p × 1680.
 */
#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "ui_test_support.h"

namespace {

using platform::GameObject;
using platform::Vector2;
using platform::ui::RectTransform;
using platform::ui::ScrollRect;
using rr::testing::HeadlessEngine;
using rr::testing::ui::MakeCanvas;
using rr::testing::ui::MakeNode;
using rr::testing::ui::TouchInjector;

// Sits on the scroll view object beside the scroll view, like a strip controller.
class DragRecorder final : public platform::Component, public platform::ui::DragHandler {
public:
    // Must be set before a drag can end, because OnEndDrag reads through it unchecked.
    ScrollRect* scroll = nullptr;
    int begins = 0;
    int ends = 0;
    // Kept apart from the running count, which goes on rising while released content moves by
    // itself.
    int changesAtEnd = 0;
    int changes = 0;
    float positionAtEnd = 0.0f;

    void OnBeginDrag(const platform::ui::PointerEvent&) override { ++begins; }
    void OnEndDrag(const platform::ui::PointerEvent&) override {
        ++ends;
        changesAtEnd = changes;
        positionAtEnd = scroll->HorizontalNormalizedPosition();
    }
};

// A 1000 × 300 viewport at the centre of a 1920 × 1080 screen (one pixel per canvas unit), x 460..1460,
// with five 400-unit cards in a layout group: content width 300 + 5 × 400 + 4 × 20 + 300 = 2680,
// so 1680 units are hidden.
class ScrollRectTest : public ::testing::Test {
protected:
    // Content 2680 less viewport 1000: a normalised position of 1 shifts the content left by this
    // much.
    static constexpr float kHidden = 1680.0f;

    void SetUp() override {
        GameObject& canvas = MakeCanvas(headless, "Canvas");
        view = &MakeNode(canvas, "View", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 300}});
        view->AddComponent<platform::ui::Image>();
        view->AddComponent<platform::ui::RectMask>();
        scroll = &view->AddComponent<ScrollRect>();
        recorder = &view->AddComponent<DragRecorder>();
        recorder->scroll = scroll;
        // Anchored to the view's left edge with zero width: the 2680 units the tests expect come
        // from the layout group, not from this placement.
        GameObject& contentObject = MakeNode(*view, "Content", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
        auto& group = contentObject.AddComponent<platform::ui::HorizontalLayoutGroup>();
        group.Padding = {300, 300, 0, 0};
        group.Spacing = 20.0f;
        for (int i = 0; i < 5; ++i) {
            MakeNode(contentObject, "Card" + std::to_string(i), {{}, {}, {0.5f, 0.5f}, {}, {400, 200}})
                .AddComponent<platform::ui::Image>();
        }
        content = contentObject.GetComponent<RectTransform>();
        scroll->SetContent(content);
        scroll->OnValueChanged.Subscribe([this](Vector2) { ++recorder->changes; });
        // The drag test does not reset the change count, so its expected 9 also needs this frame
        // to raise no change.
        headless.StepFrames(1);
    }

    // Drags from the centre by `step` pixels per frame for `frames` frames, then releases.
    void Drag(float step, int frames) {
        TouchInjector& touches = TouchInjector::Of(headless.Engine());
        touches.Press(1, {960, 540});
        headless.StepFrames(1);
        for (int i = 1; i <= frames; ++i) {
            // Counted from the start point, not added up: Drag(-30, 10) ends at 960 − 300 = 660.
            touches.MoveTo(1, {960.0f + step * static_cast<float>(i), 540});
            headless.StepFrames(1);
        }
        touches.Release(1);
        headless.StepFrames(1);
    }

    float ContentLeft() const { return content->CanvasRect().x; }

    HeadlessEngine headless;
    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    DragRecorder* recorder = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, WritingTheNormalisedPositionMovesTheContentAndNotifiesOnce) {
    EXPECT_NEAR(content->Size().x, 2680.0f, 1e-3f);
    // The content starts at p = 0, so 0 comes last; written first it would be no move and could
    // not give the one notification expected.
    for (const float p : {0.25f, 1.0f, 0.5f, 0.0f}) {
        recorder->changes = 0;
        scroll->SetHorizontalNormalizedPosition(p);
        EXPECT_NEAR(ContentLeft(), 460.0f - p * kHidden, 0.02f) << p;
        EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), p, 1e-4f) << p;
        headless.StepFrames(4);
        EXPECT_EQ(recorder->changes, 1) << "one notification for one move, none while still: " << p;
    }
}

TEST_F(ScrollRectTest, ADragRaisesBeginAndEndAndMovesTheNormalisedPosition) {
    Drag(-30.0f, 10);
    EXPECT_EQ(recorder->begins, 1);
    EXPECT_EQ(recorder->ends, 1);
    // The drag starts once past the threshold (the first 30 px); the content follows the other 270.
    EXPECT_NEAR(recorder->positionAtEnd, 270.0f / kHidden, 1e-4f);
    // Ten moves less the one spent on crossing the threshold: 270 / 30 = 9.
    EXPECT_EQ(recorder->changesAtEnd, 9);  // one per frame in which the content moved
}

TEST_F(ScrollRectTest, ReleasedContentCoastsWithDecayingVelocityThenRests) {
    Drag(-30.0f, 10);
    // Speed falls to 0.135 of itself in a second, a factor of about 0.967 per frame of 1/60 s.
    const float decay = std::pow(0.135f, 1.0f / 60.0f);
    float velocity = scroll->Velocity().x;
    float left = ContentLeft();
    // Stops here if the view is hardly moving, since the loop below would also pass with a speed
    // of zero.
    ASSERT_LT(velocity, -500.0f);
    for (int frame = 0; frame < 5; ++frame) {
        headless.StepFrames(1);
        EXPECT_NEAR(scroll->Velocity().x, velocity * decay, std::fabs(velocity) * 1e-4f) << frame;
        // The step uses the speed after this frame's decay, so the order is decay first, then
        // move.
        EXPECT_NEAR(ContentLeft(), left + scroll->Velocity().x / 60.0f, 1e-2f) << frame;
        velocity = scroll->Velocity().x;
        left = ContentLeft();
    }
    // Decay alone would leave about 0.00033 of the speed after 4 s, so the exact zero below needs
    // the view to stop the motion outright.
    headless.StepSeconds(4.0f);
    EXPECT_EQ(scroll->Velocity().x, 0.0f);
    recorder->changes = 0;
    headless.StepFrames(10);
    EXPECT_EQ(recorder->changes, 0);

    left = ContentLeft();
    scroll->SetVelocity({-600.0f, 0.0f});  // a velocity written from outside coasts the same way
    headless.StepFrames(1);
    EXPECT_NEAR(ContentLeft(), left + (-600.0f * decay) / 60.0f, 0.05f);
    EXPECT_EQ(recorder->changes, 1);
}

TEST_F(ScrollRectTest, ContentPulledPastAnEndResistsAndSpringsBack) {
    Drag(20.0f, 10);  // at p = 0, pulling the content to the right past its left end
    // p is negative beyond the left end: −0.05 would be 84 units of pull.
    const float pulled = -recorder->positionAtEnd * kHidden;
    EXPECT_GT(pulled, 30.0f);
    EXPECT_LT(pulled, 180.0f);  // the finger went 180 units further
    for (int frame = 0; frame < 30; ++frame) {
        headless.StepFrames(1);
        const float p = scroll->HorizontalNormalizedPosition();
        EXPECT_LE(p, 1e-5f) << "never past the end: " << frame;
        // Counting from 0, this is the twelfth frame: 12 / 60 = 0.2 s.
        if (frame == 11) {
            EXPECT_LT(-p * kHidden, 0.25f * pulled) << "most of the way back within 0.2 s";
        }
    }
    EXPECT_LT(std::fabs(ContentLeft() - 460.0f), 0.5f);
}

}  // namespace
