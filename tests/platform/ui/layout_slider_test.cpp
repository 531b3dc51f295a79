/*
 * Checks layout and slider behaviour on a real canvas in a headless engine. The layout tests build
 * rows of children and compare the resulting rectangles with hand-computed positions. The slider
 * tests follow a value from a setter or an injected touch, through clamping and rounding, to the
 * change event and to the fill or handle rectangle. The last test carries that event on into the
 * settings file and counts how often the file is replaced.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <sys/stat.h>

#include "platform/storage/settings_store.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "ui_test_support.h"

namespace {

using platform::GameObject;
using platform::ui::HorizontalLayoutGroup;
using platform::ui::RectTransform;
using platform::ui::Slider;
using rr::testing::HeadlessEngine;
using rr::testing::ui::MakeCanvas;
using rr::testing::ui::MakeNode;
using rr::testing::ui::Tap;
using rr::testing::ui::TouchInjector;

TEST(LayoutGroup, ChildrenGoLeftToRightAndTheContentWidthFollowsThem) {
    struct Case {
        std::vector<float> widths;
        int inactive;  // index of a child switched off, or -1
        float spacing;
        platform::ui::Insets padding;
        float width;
        std::vector<float> lefts;  // of the active children, from the group's left edge
    };
    // In the first row the width is 5 + 350 + 2 * 10 + 7 = 382, and the lefts are 5, 5 + 100 + 10
    // = 115 and 115 + 200 + 10 = 325. Switching off the middle child removes its width and one
    // gap, giving 172. A single child has no gap, and an empty row is just its padding, 20 + 30 =
    // 50.
    const Case cases[] = {
        {{100, 200, 50}, -1, 10, {5, 7, 0, 0}, 5 + 350 + 20 + 7, {5, 115, 325}},
        {{100, 200, 50}, 1, 10, {5, 7, 0, 0}, 5 + 150 + 10 + 7, {5, 115}},
        {{400}, -1, 35, {20, 20, 5, 5}, 440, {20}},
        {{}, -1, 35, {20, 30, 5, 5}, 50, {}},
    };
    HeadlessEngine headless;
    GameObject& canvas = MakeCanvas(headless, "Canvas");
    int n = 0;
    for (const Case& c : cases) {
        // The row starts 10 wide, so a matching width later proves that the group resized it. Its
        // corner sits at 100, 100, which is why the checks subtract 100.
        GameObject& row =
            MakeNode(canvas, "Row" + std::to_string(n++), {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 120}});
        auto& group = row.AddComponent<HorizontalLayoutGroup>();
        group.Spacing = c.spacing;
        group.Padding = c.padding;
        std::vector<RectTransform*> active;
        for (std::size_t i = 0; i < c.widths.size(); ++i) {
            // The children are anchored to the row's centre, so they reach the expected lefts only
            // if the group overrides that placement.
            GameObject& child =
                MakeNode(row, "Child", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {c.widths[i], 40}});
            if (static_cast<int>(i) == c.inactive)
                child.SetActive(false);
            else
                active.push_back(child.GetComponent<RectTransform>());
        }
        const RectTransform& rowRect = *row.GetComponent<RectTransform>();
        // The counter was already incremented when the row was named, so the number in a failure
        // message is one higher than the suffix of that row.
        EXPECT_FLOAT_EQ(group.ContentWidth(), c.width) << n;
        EXPECT_FLOAT_EQ(rowRect.Size().x, c.width) << n;
        for (std::size_t i = 0; i < active.size(); ++i) {
            EXPECT_FLOAT_EQ(active[i]->CanvasRect().x - 100.0f, c.lefts[i]) << n << " child " << i;
            // Middle alignment inside the vertical padding: (120 - top - bottom - 40) / 2 above the padding.
            EXPECT_FLOAT_EQ(
                active[i]->CanvasRect().y - 100.0f,
                static_cast<float>(c.padding.Bottom) +
                    (120.0f - static_cast<float>(c.padding.Top + c.padding.Bottom) - 40.0f) / 2.0f)
                << n;
        }
    }
}

TEST(LayoutGroup, APaddingChangeTakesEffectAtTheNextQuery) {
    HeadlessEngine headless;
    GameObject& canvas = MakeCanvas(headless, "Canvas");
    GameObject& row = MakeNode(canvas, "Row", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 100}});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    GameObject& card = MakeNode(row, "Card", {{}, {}, {0.5f, 0.5f}, {}, {300, 100}});
    // The pivot is the card's middle, so a 300-wide card at the left edge has its position at 150.
    EXPECT_FLOAT_EQ(card.GetComponent<RectTransform>()->WorldPosition().x, 150.0f);
    // A plain field write with no relayout call: the next position or size query has to notice it.
    // The card moves to 810 + 150 = 960 and the row grows to 810 + 300 = 1110.
    group.Padding.Left = 810;  // as a strip centres its first card: half the view minus half a card
    EXPECT_FLOAT_EQ(card.GetComponent<RectTransform>()->WorldPosition().x, 960.0f);
    EXPECT_FLOAT_EQ(row.GetComponent<RectTransform>()->Size().x, 1110.0f);
}

TEST(Slider, ValueChangesAreClampedRoundedAndReportedOnlyWhenTheyHappen) {
    HeadlessEngine headless;
    GameObject& canvas = MakeCanvas(headless, "Canvas");
    GameObject& gauge = MakeNode(canvas, "Gauge", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 40}});
    auto& slider = gauge.AddComponent<Slider>();
    GameObject& fill = MakeNode(gauge, "Fill", {{0, 0}, {1, 1}, {0, 0.5f}, {}, {0, 0}});
    slider.SetFillRect(fill.GetComponent<RectTransform>());
    std::vector<float> reported;
    slider.OnValueChanged.Subscribe([&](float v) { reported.push_back(v); });

    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    slider.SetValue(3.0f);   // clamped to 1
    slider.SetValue(7.0f);   // still 1: nothing to report
    slider.SetMaxValue(40);  // the tank grows: the value stays
    slider.SetValue(25.0f);
    slider.SetMaxValue(10);  // the tank shrinks below the value: clamped and reported
    // The value is exactly 10 at this point, so turning rounding on changes nothing and must not
    // be reported.
    slider.SetWholeNumbers(true);
    slider.SetValue(4.4f);
    slider.SetValueWithoutNotify(6.0f);
    // Five reports: 0.5 once despite two calls, 3 clamped to 1, 25, the drop to 10 when the
    // maximum shrinks, and 4.4 rounded to 4. The 6 is absent because it was set without notifying,
    // yet it still moves the value and the fill.
    EXPECT_EQ(reported, (std::vector<float>{0.5f, 1.0f, 25.0f, 10.0f, 4.0f}));
    EXPECT_FLOAT_EQ(slider.Value(), 6.0f);
    // The value 6 of 10 puts the right anchor at 0.6, which on the 400-wide gauge makes the fill
    // 240 wide.
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->AnchorMax.x, 0.6f);
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->CanvasRect().width, 240.0f);

    auto& image = fill.AddComponent<platform::ui::Image>();  // a gauge picture fills instead of stretching
    image.Type = platform::ui::ImageType::Filled;
    slider.SetValue(2.0f);
    // The share 2 / 10 now goes to the image's fill amount, and the anchor returns from 0.6 to 1.
    // Applying both would shrink the picture twice.
    EXPECT_FLOAT_EQ(image.FillAmount, 0.2f);
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->AnchorMax.x, 1.0f);
}

TEST(Slider, ATouchSetsTheValueOnlyWhileInteractable) {
    HeadlessEngine headless;  // one pixel per canvas unit
    GameObject& canvas = MakeCanvas(headless, "Canvas");
    GameObject& volume = MakeNode(canvas, "Volume", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 40}});
    volume.AddComponent<platform::ui::Image>();
    auto& slider = volume.AddComponent<Slider>();
    GameObject& area = MakeNode(volume, "Track", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    GameObject& handle = MakeNode(area, "Handle", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {30, 0}});
    slider.SetHandleRect(handle.GetComponent<RectTransform>());
    int changes = 0;
    slider.OnValueChanged.Subscribe([&](float) { ++changes; });

    // The track runs from x 100 to 500, so x 400 gives (400 - 100) / 400 = 0.75, and y 120 is the
    // middle of its height.
    Tap(headless, {400, 120});  // three quarters along the track
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    // The handle's centre must land under the finger: 100 + 0.75 * 400 = 400.
    EXPECT_FLOAT_EQ(handle.GetComponent<RectTransform>()->WorldPosition().x, 400.0f);
    slider.Interactable = false;
    // If accepted, this tap would give (150 - 100) / 400 = 0.125, clearly different from 0.75.
    Tap(headless, {150, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    EXPECT_EQ(changes, 1);
}

TEST(Slider, DraggingAVolumeSliderForTwoSecondsWritesTheSettingsAtMostTwice) {
    HeadlessEngine headless;
    GameObject& canvas = MakeCanvas(headless, "Canvas");
    GameObject& volume = MakeNode(canvas, "Volume", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 40}});
    volume.AddComponent<platform::ui::Image>();
    auto& slider = volume.AddComponent<Slider>();
    platform::SettingsStore& settings = headless.Engine().Settings();
    // Each change goes into the store in memory. The test never calls Flush, so any write to disk
    // comes from the engine as frames are stepped.
    slider.OnValueChanged.Subscribe([&](float value) { settings.SetFloat("SfxVolume", value); });
    const std::filesystem::path file = headless.DataDirectory() / "settings.json";
    // Every write renames a new file over the old one: a new inode is a new write.
    std::set<ino_t> versions;
    // Called after each frame. Until the first write the file does not exist, stat fails and
    // nothing is recorded, so the set holds the distinct inodes seen at this path.
    const auto note = [&] {
        struct stat info {};
        if (::stat(file.c_str(), &info) == 0) versions.insert(info.st_ino);
    };

    TouchInjector& touches = TouchInjector::Of(headless.Engine());
    touches.Press(1, {110, 120});
    headless.StepFrames(1);
    note();
    for (int frame = 1; frame < 120; ++frame) {  // 120 frames in all, each one changing the value
        // The finger moves 3 units a frame, from 115 on the first move to 469 on the last, staying
        // within the track's 100 to 500 so that clamping never hides a change.
        touches.MoveTo(1, {112.0f + 3.0f * static_cast<float>(frame), 120});
        headless.StepFrames(1);
        note();
    }
    EXPECT_LE(versions.size(), 2u);
    touches.Release(1);
    headless.StepFrames(61);  // the last value lands within a second
    // A separate store reads the file itself. The default of -1 lies outside the slider's range,
    // so a missing key cannot pass for a saved value.
    platform::SettingsStore reread(file);
    EXPECT_FLOAT_EQ(reread.GetFloat("SfxVolume", -1.0f), slider.Value());
}

}  // namespace
