/*
 * Runs a timed advert on a canvas of its own and reports at most one outcome for each accepted
 * Show. Show stores the callbacks and the start time in a Showing, builds the objects and
 * refreshes them once; OnFrame then updates the countdown until the time is up. The countdown's
 * end, the skip button and the overlay's destruction each empty _showing before they call back, so
 * a non-null _showing is the sign that an advert is still unanswered.
 */
#include "ads/test_advert_overlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ads/overlay_pop.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/objects/game_object.h"
#include "platform/services/ad_network.h"
#include "platform/ui/back_action.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "shell/localize.h"
#include "shell/sound_manager.h"
#include "shell/ui_kit/buttons.h"
#include "shell/ui_kit/labels.h"
#include "shell/ui_kit/nodes.h"
#include "shell/ui_kit/pictures.h"

namespace rr {

namespace {
using platform::ui::TextAnchor;

constexpr float kBackdropAlpha = 0.9f;
// The progress picture's track, natural pixels of its 1000-wide canvas (see Sprites/UI/README.md).
constexpr float kTrackStart = 10.0f;
constexpr float kTrackWidth = 980.0f;
constexpr float kTrackCanvas = 1000.0f;
const platform::Color kCountdownColor = platform::Color::FromHex("#ffd84a");
}  // namespace

// One advert on screen.
struct TestAdvertOverlay::Showing {
    float seconds = 0.0f;    // real seconds of the countdown
    double startedAt = 0.0;  // real seconds since start
    // One of these two is called at most once; either may be empty.
    std::function<void()> onFinished;
    std::function<void()> onSkipped;
    // These pointers own nothing: the objects live under the canvas and go with it when the
    // pop-out's callback destroys it.
    platform::GameObject* canvas = nullptr;
    platform::GameObject* panel = nullptr;
    platform::ui::RawImage* backdrop = nullptr;
    platform::ui::Text* countdown = nullptr;
    platform::ui::Image* progress = nullptr;
    platform::ui::Button* skip = nullptr;
};

TestAdvertOverlay::TestAdvertOverlay(TestAdvertOverlayDef def) : _def(std::move(def)) {}

// Defaulted here because unique_ptr needs the complete Showing to delete it, and the header only
// declares that type.
TestAdvertOverlay::~TestAdvertOverlay() = default;

void TestAdvertOverlay::Install() {
    // Kept so that OnDestroy can withdraw the overlay from the same network.
    _network = &platform::AdNetwork::Current();
    _network->SetPresenter(this);
}

bool TestAdvertOverlay::Show(float seconds, std::function<void()> onFinished,
                             std::function<void()> onSkipped) {
    // A refused call drops both callbacks without calling them; the false result is the only
    // answer.
    if (_showing != nullptr || platform::ui::UiSystem::Find() == nullptr) return false;
    _showing = std::make_unique<Showing>();
    // A negative length becomes 0, which shows the advert until the next OnFrame and then counts
    // as finished.
    _showing->seconds = std::max(seconds, 0.0f);
    _showing->startedAt = platform::Time::RealTimeSinceStart();
    _showing->onFinished = std::move(onFinished);
    _showing->onSkipped = std::move(onSkipped);
    Build(*_showing);
    // Needs the objects from Build, and _showing already set, because SecondsShown reads the
    // member and not the argument.
    Refresh(*_showing);
    return true;
}

int TestAdvertOverlay::SecondsShown() const {
    if (_showing == nullptr) return 0;
    const double left = _showing->seconds - (platform::Time::RealTimeSinceStart() - _showing->startedAt);
    // Rounds up, so 4.2 seconds left shows 5 and the number reaches 0 only at the end. Taking off
    // a millionth first keeps a rounding error such as 3.0000001 from showing 4.
    return std::max(0, static_cast<int>(std::ceil(left - 1e-6)));
}

void TestAdvertOverlay::Build(Showing& showing) {
    platform::GameObject& canvas =
        ui::MakeCanvas(GetGameObject().CreateChild("TestAdvert"), _def.SortingOrder);
    showing.canvas = &canvas;
    showing.backdrop = &ui::AddBackdrop(canvas, "AdBackdrop");
    showing.backdrop->SetColor(platform::Color::FromHex("#120d1f"));

    platform::ui::Image& panelImage = ui::AddPanel(
        canvas, "AdPanel", "Sprites/UI/panel", ui::Placement::At({0.5f, 0.5f}, {0, 0}, {1360, 1000}));
    platform::GameObject& panel = panelImage.GetGameObject();
    showing.panel = &panel;

    ui::AddPicture(panel, "AdIcon", "Sprites/UI/button_video",
                   ui::Placement::At({0.5f, 0.5f}, {-570, 400}, {104, 104}));
    ui::AddPanelText(panel, "AdTitle", Localize("AdsTestAdvertTitle"), 60,
                     ui::Placement::At({0.5f, 0.5f}, {-100, 400}, {820, 100}), TextAnchor::MiddleLeft);
    ui::AddPanel(panel, "AdCountdownBadge", "Sprites/UI/panel_dark",
                      ui::Placement::At({0.5f, 0.5f}, {560, 400}, {150, 130}), 0.5f);
    showing.countdown =
        &ui::AddLabel(panel, "AdCountdown", "", 68, ui::Placement::At({0.5f, 0.5f}, {560, 404}, {150, 110}));
    showing.countdown->SetColor(kCountdownColor);

    ui::AddPicture(panel, "AdPicture", _def.Picture, ui::Placement::At({0.5f, 0.5f}, {0, 52}, {1120, 560}));
    ui::AddImage(panel, "AdProgressBack", "Sprites/UI/progress_back",
                 ui::Placement::At({0.5f, 0.5f}, {0, -270}, {1120, 48}))
        .RaycastTarget = false;
    // Has the same placement as the track behind it, so the share set in Refresh lines up with the
    // track's picture.
    showing.progress = &ui::AddImage(panel, "AdProgressFill", "Sprites/UI/progress_fill",
                                     ui::Placement::At({0.5f, 0.5f}, {0, -270}, {1120, 48}));
    showing.progress->Type = platform::ui::ImageType::Filled;
    showing.progress->RaycastTarget = false;
    ui::AddPanelText(panel, "AdNotice", Localize("AdsTestAdvertNotice"), 30,
                     ui::Placement::At({0.5f, 0.5f}, {0, -324}, {1120, 48}), TextAnchor::MiddleCenter,
                     ui::kPanelMutedColor);

    ui::AddPicture(panel, "AdRewardIcon", "Sprites/UI/icon_coin",
                   ui::Placement::At({0.5f, 0.5f}, {-564, -398}, {72, 72}));
    platform::ui::Text& reward =
        ui::AddPanelText(panel, "AdReward", Localize("AdsTestAdvertReward"), 34,
                         ui::Placement::At({0.5f, 0.5f}, {-172, -398}, {680, 100}), TextAnchor::MiddleLeft);
    reward.WordWrap = true;
    showing.skip = &ui::AddPillButton(panel, "AdSkip", "Sprites/UI/button_grey",
                                      ui::Placement::At({0.5f, 0.5f}, {440, -398}, {340, 108}),
                                      {.text = Localize("AdsTestAdvertSkip")});
    // A click that arrives after the countdown has ended does nothing, since Close returns when no
    // advert is open.
    showing.skip->OnClick.Subscribe([this] {
        SoundManager::Instance().PlayButtonClick();
        Close(false);
    });
    showing.skip->GetGameObject().AddComponent<platform::ui::BackAction>();  // Escape skips

    overlay::PopIn(panel, *showing.backdrop, kBackdropAlpha);
}

void TestAdvertOverlay::Refresh(Showing& showing) const {
    const double elapsed = platform::Time::RealTimeSinceStart() - showing.startedAt;
    // An advert of zero length gets a full bar instead of a division by zero.
    const float share =
        showing.seconds > 0.0f ? std::clamp(static_cast<float>(elapsed / showing.seconds), 0.0f, 1.0f) : 1.0f;
    // Maps the share onto the track inside the picture, skipping its 10 pixel margins: 0 gives
    // 0.01, a half gives (10 + 490) / 1000 = 0.5, and 1 gives 0.99.
    showing.progress->FillAmount = (kTrackStart + kTrackWidth * share) / kTrackCanvas;
    showing.countdown->SetText(std::to_string(SecondsShown()));
}

void TestAdvertOverlay::OnFrame() {
    if (_showing == nullptr) return;
    // Compares elapsed time instead of counting frames, so one long frame cannot stretch the
    // advert by more than itself.
    if (platform::Time::RealTimeSinceStart() - _showing->startedAt >= _showing->seconds) {
        Close(true);
        // Close has emptied _showing, so there is nothing left to refresh.
        return;
    }
    Refresh(*_showing);
}

// Answers once, then lets the advert shrink away; the next advert gets a canvas of its own.
void TestAdvertOverlay::Close(bool finished) {
    if (_showing == nullptr) return;
    // Taken out of the member first, so the callback below already sees no advert on screen and
    // may call Show again. The local keeps the callbacks alive until one has been called.
    const std::unique_ptr<Showing> showing = std::move(_showing);
    // The button stays visible while the panel shrinks, so it must stop taking clicks.
    showing->skip->SetInteractable(false);
    // OnFrame closes without a last Refresh, which would leave the bar short of its end and the
    // number at 1.
    if (finished) {
        showing->progress->FillAmount = 1.0f;
        showing->countdown->SetText("0");
    }
    // Copied out because the Showing dies at the end of this function, while the pop-out may
    // finish later.
    platform::GameObject* canvas = showing->canvas;
    overlay::PopOut(*showing->panel, *showing->backdrop,
                    [canvas] { platform::Engine::Current().Destroy(*canvas); });
    // Called last, when the closing advert needs nothing more from this object.
    const std::function<void()>& answer = finished ? showing->onFinished : showing->onSkipped;
    if (answer) answer();
}

void TestAdvertOverlay::OnDestroy() {
    // An advert cut short by the overlay going away counts as skipped, so the network is not left waiting.
    if (_showing != nullptr) {
        // Emptied before the call, as in Close, but without a pop-out: the canvas is a child of
        // this object.
        const std::unique_ptr<Showing> showing = std::move(_showing);
        if (showing->onSkipped) showing->onSkipped();
    }
    // Keeps the network from holding a pointer to a destroyed presenter. The pointer is null if
    // Install was never called.
    if (_network != nullptr) _network->SetPresenter(nullptr);
    _network = nullptr;
}

}  // namespace rr
