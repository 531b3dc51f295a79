/*
 * Builds the level's overlay piece by piece on one canvas and returns pointers to the controllers
 * in a LevelHud. Each helper makes the pictures and texts of one widget, adds its controller and
 * passes it the elements it works on, so the helpers do not depend on each other. Positions are
 * fixed canvas units, and the widgets at the top centre are stacked by hand, so moving one means
 * checking its neighbours. The pause and result windows come from their own builders and get
 * separate canvases.
 */
#include "hud/level_hud_builder.h"

#include "hud/game_windows_builder.h"
#include "hud/symbol_button.h"
#include "hud/ui_action_button.h"
#include "hud/ui_coin_count_controller.h"
#include "hud/ui_distance_controller.h"
#include "hud/ui_fuel_level_controller.h"
#include "hud/ui_gauge_fill_crop.h"
#include "hud/ui_reward_controller.h"
#include "hud/ui_tachometer_controller.h"
#include "hud/ui_trip_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"
#include "platform/scenes/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "shell/ui_kit/labels.h"
#include "shell/ui_kit/nodes.h"
#include "shell/ui_kit/pictures.h"
#include "vehicle/pedal_controller.h"

namespace rr {

namespace {

using platform::GameObject;
using platform::Vector2;
using platform::ui::TextAnchor;

const platform::Color kRewardColor = platform::Color::FromHex("#ffd84a");  // the medal words

constexpr float kMargin = 28.0f;  // canvas units from the screen's edges
constexpr Vector2 kFuelGaugeSize{420.0f, 64.0f};
constexpr Vector2 kTopPanelSize{520.0f, 96.0f};
constexpr float kTripWidth = 1000.0f;  // the strip's length, canvas units
constexpr float kTripY = -176.0f;      // its centre line below the top edge
constexpr float kCupMarkerSize = 56.0f;
constexpr float kPauseButtonSize = 128.0f;
constexpr float kDialSize = 300.0f;  // the dial art is 360 with a 160-long needle
// The needle is scaled by the same factor as the dial art: 300 / 360 turns 24 by 160 into 20 by
// about 133, which stays inside the dial's radius of 150.
constexpr Vector2 kNeedleSize{24.0f * kDialSize / 360.0f, 160.0f * kDialSize / 360.0f};
constexpr Vector2 kPedalSize{198.0f, 270.0f};

// Uses one point as both anchor and pivot, so position is the inset of the widget's own corner or
// edge from the same place on the parent. With {1, 1} and {-24, -24} the top right corner sits 24
// units in from both edges; offsets from a right or top edge must therefore be negative.
ui::Placement Corner(Vector2 anchor, Vector2 position, Vector2 size) {
    ui::Placement p;
    p.anchorMin = anchor;
    p.anchorMax = anchor;
    p.pivot = anchor;
    p.position = position;
    p.size = size;
    return p;
}

UIFuelLevelController& BuildFuelGauge(GameObject& canvas) {
    platform::ui::Image& back = ui::AddPicture(canvas, "FuelGauge", "Sprites/UI/fuel_gauge_back",
                                               Corner({0, 1}, {kMargin, -kMargin}, kFuelGaugeSize));
    GameObject& gauge = back.GetGameObject();
    platform::ui::Image& fill =
        ui::AddPicture(gauge, "FuelFill", "Sprites/UI/fuel_gauge_fill", ui::Placement::Fill());
    fill.Type = platform::ui::ImageType::Filled;
    auto& slider = gauge.AddComponent<platform::ui::Slider>();
    // The slider only carries the gauge's value here; the player must not be able to drag the fuel
    // level.
    slider.Interactable = false;
    // The fuel controller knows just the slider, while this component gets both slider and fill
    // and so links the value to the picture. The slider has to be added before either of them.
    gauge.AddComponent<UIGaugeFillCrop>(&slider, &fill);
    return gauge.AddComponent<UIFuelLevelController>(&slider);
}

// Carries two controllers out of one builder, because both counters share a panel.
struct TopCounters {
    UICoinCountController* Coins = nullptr;
    UIDistanceController* Distance = nullptr;
};

TopCounters BuildTopCounters(GameObject& canvas) {
    platform::ui::Image& panel = ui::AddPanel(canvas, "TopPanel", "Sprites/UI/panel_dark",
                                               Corner({0.5f, 1}, {0, -16}, kTopPanelSize), 0.6f);
    panel.RaycastTarget = false;
    GameObject& node = panel.GetGameObject();
    // Across the 520 wide panel, measured from its middle, the coin icon spans -234 to -178 and
    // its text -173 to -23, then the distance icon 10 to 66 and its text 70 to 230. A wider text
    // box would run into its neighbour.
    ui::AddPicture(node, "CoinIcon", "Sprites/UI/icon_coin",
                   ui::Placement::At({0.5f, 0.5f}, {-206, 2}, {56, 56}));
    platform::ui::Text& coins =
        ui::AddLabel(node, "CoinCount", "0", 50, ui::Placement::At({0.5f, 0.5f}, {-98, 0}, {150, 70}),
                     TextAnchor::MiddleLeft, ui::kTextColor, ui::kHudOutline);
    ui::AddPicture(node, "DistanceIcon", "Sprites/UI/icon_distance",
                   ui::Placement::At({0.5f, 0.5f}, {38, 2}, {56, 56}));
    platform::ui::Text& distance =
        ui::AddLabel(node, "Distance", "0m", 50, ui::Placement::At({0.5f, 0.5f}, {150, 0}, {160, 70}),
                     TextAnchor::MiddleLeft, ui::kTextColor, ui::kHudOutline);
    TopCounters counters;
    // Each controller lives on the object of the label it writes to.
    counters.Coins = &coins.GetGameObject().AddComponent<UICoinCountController>(&coins);
    counters.Distance = &distance.GetGameObject().AddComponent<UIDistanceController>(&distance);
    return counters;
}

// Adds a square marker centred on the given anchor of the strip and returns its RectTransform,
// since the trip controller works with the marker's place.
platform::ui::RectTransform& AddMarker(GameObject& strip, const char* name, const char* sprite,
                                       Vector2 anchor, float size) {
    platform::ui::Image& image =
        ui::AddPicture(strip, name, sprite, ui::Placement::At(anchor, {0, 0}, {size, size}));
    return image.GetRectTransform();
}

UITripController& BuildTripStrip(GameObject& canvas) {
    ui::Placement placement = ui::Placement::At({0.5f, 1.0f}, {0, kTripY}, {kTripWidth, 24});
    platform::ui::Image& bar = ui::AddPicture(canvas, "TripStrip", "Sprites/UI/trip_bar", placement);
    GameObject& strip = bar.GetGameObject();

    UITripControllerDef def;
    def.CupReachedSound = platform::AudioClip::Load("Sounds/cup");
    // Bronze and silver are both created at the strip's left end; their places along it are not
    // set here but left to whoever holds def. Gold is anchored at the right end and is slightly
    // larger.
    def.BronzePoint = &AddMarker(strip, "BronzePoint", "Sprites/UI/cup_bronze", {0, 0.5f}, kCupMarkerSize);
    def.SilverPoint = &AddMarker(strip, "SilverPoint", "Sprites/UI/cup_silver", {0, 0.5f}, kCupMarkerSize);
    def.GoldPoint = &AddMarker(strip, "GoldPoint", "Sprites/UI/cup_gold", {1, 0.5f}, kCupMarkerSize + 8.0f);
    // The pin's tip (32, 60 of 64 from the top) stands on the strip's centre line.
    ui::Placement pin = ui::Placement::At({0, 0.5f}, {0, 0}, {64, 64});
    // Pivots count from the bottom, so a tip 60 units from the top is 4 from the bottom. The pin
    // then reaches 60 units above the centre line, to -116, just clear of the top panel's lower
    // edge at -112.
    pin.pivot = {0.5f, 4.0f / 64.0f};
    def.Pointer = &ui::AddPicture(strip, "TripPointer", "Sprites/UI/trip_pointer", pin).GetRectTransform();
    return strip.AddComponent<UITripController>(std::move(def));
}

UIRewardController& BuildRewardLabels(GameObject& canvas) {
    GameObject& node = ui::Node(canvas, "Rewards", ui::Placement::Fill());
    const auto label = [&node](const char* name, float y, float size) {
        return &ui::AddLabel(node, name, "", size, ui::Placement::At({0.5f, 1.0f}, {0, y}, {1100, 90}),
                             TextAnchor::MiddleCenter, kRewardColor, ui::kHudOutline);
    };
    UIRewardControllerDef def;
    // The first box starts at -223, below the gold cup, which ends at -208. The two cup lines are
    // 88 units apart; the air time pair is smaller and only 56 apart, so that it reads as one
    // message.
    def.BronzePointLabel = label("BronzeReward", -268, 64);
    def.SilverPointLabel = label("SilverReward", -356, 64);
    def.AirTimeLabel = label("AirTimeReward", -444, 48);
    def.CountLabel = label("AirTimeCount", -500, 48);
    return node.AddComponent<UIRewardController>(def);
}

UITachometerController& BuildTachometer(GameObject& canvas) {
    platform::ui::Image& dial = ui::AddPicture(canvas, "Tachometer", "Sprites/UI/tachometer_dial",
                                               Corner({0.5f, 0}, {0, 12}, {kDialSize, kDialSize}));
    ui::Placement needle = ui::Placement::At({0.5f, 0.5f}, {0, 0}, kNeedleSize);
    // With the pivot at its base, the needle turns around the dial's centre instead of around its
    // own middle.
    needle.pivot = {0.5f, 0.0f};
    platform::ui::Image& arrow =
        ui::AddPicture(dial.GetGameObject(), "Needle", "Sprites/UI/tachometer_needle", needle);
    return dial.GetGameObject().AddComponent<UITachometerController>(&arrow.GetRectTransform());
}

PedalController& BuildPedal(GameObject& canvas, const char* name, const char* sprite, Vector2 anchor,
                            float x) {
    platform::ui::Image& image = ui::AddPicture(canvas, name, sprite, Corner(anchor, {x, 24}, kPedalSize));
    auto& pedal = image.GetGameObject().AddComponent<PedalController>();
    // The sprite already on the image serves as the released look. The pressed one is found by
    // name, so Sprites/UI/pedal_gas needs a Sprites/UI/pedal_gas_pressed beside it.
    pedal.SetImages(&image, image.GetSprite(), platform::Sprite::Load(std::string(sprite) + "_pressed"));
    return pedal;
}

}  // namespace

LevelHud BuildLevelHud(platform::Scene& scene) {
    GameObject& canvas = ui::MakeCanvas(scene.CreateObject("HudCanvas"), kHudSortingOrder);
    LevelHud hud;
    // The pedals mirror each other: the brake is 40 units in from the left edge and the gas 40 in
    // from the right, hence the negative x.
    hud.BrakePedal = &BuildPedal(canvas, "BrakePedal", "Sprites/UI/pedal_brake", {0, 0}, 40);
    hud.GasPedal = &BuildPedal(canvas, "GasPedal", "Sprites/UI/pedal_gas", {1, 0}, -40);
    hud.Tachometer = &BuildTachometer(canvas);
    hud.FuelLevel = &BuildFuelGauge(canvas);
    const TopCounters counters = BuildTopCounters(canvas);
    hud.CoinCount = counters.Coins;
    hud.Distance = counters.Distance;
    hud.Trip = &BuildTripStrip(canvas);
    hud.Reward = &BuildRewardLabels(canvas);
    // The local variable hud does not hide the namespace in the call below, because a name before
    // :: is looked up among namespaces and types only. The empty caption leaves just the symbol.
    hud.PauseButton =
        &hud::AddSymbolButton(canvas, "PauseButton", "Sprites/UI/button_pause",
                              Corner({1, 1}, {-24, -24}, {kPauseButtonSize, kPauseButtonSize}), "");
    // The windows take the scene, not the canvas, so that their higher sorting orders, 20 and 30
    // against the overlay's 10, place them above it, with the result window on top.
    hud.PauseWindow = &BuildPauseWindow(scene, kPauseWindowSortingOrder);
    hud.ResultWindow = &BuildResultWindow(scene, kResultWindowSortingOrder);
    return hud;
}

}  // namespace rr
