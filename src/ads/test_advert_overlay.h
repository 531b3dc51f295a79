#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/objects/component.h"
#include "platform/services/ad_presenter.h"

namespace platform {
class AdNetwork;
class GameObject;
}  // namespace platform
namespace platform::ui {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace platform::ui

namespace rr {

// What a TestAdvertOverlay is made with.
struct TestAdvertOverlayDef {
    int SortingOrder = 2000;                                  ///< above every other canvas of the game
    std::string Picture = "Sprites/Promo/harbor_hop_banner";  ///< the advert's picture
};

// The ad network's test advert, drawn over everything: a dark full-screen backdrop and a panel with
// the advert picture, a countdown of real seconds with a progress bar, and a skip button ("AdSkip").
// Skipping reports skipped; the countdown's end reports finished. Put it on an object that survives
// scene loads and Install it; until then (and once it is gone) the network answers by itself.
class TestAdvertOverlay final : public platform::Component, public platform::AdPresenter {
public:
    explicit TestAdvertOverlay(TestAdvertOverlayDef def = {});
    ~TestAdvertOverlay() override;
    TestAdvertOverlay(const TestAdvertOverlay&) = delete;
    TestAdvertOverlay& operator=(const TestAdvertOverlay&) = delete;

    /// Makes this overlay the running engine's ad presenter, for as long as it lives.
    void Install();

    /// Opens the advert for this many seconds of real time; false while one is on screen or when the
    /// engine has no interface to draw it with.
    bool Show(float seconds, std::function<void()> onFinished, std::function<void()> onSkipped) override;

    /// True from Show until the advert was skipped or counted down.
    bool IsShowing() const { return _showing != nullptr; }
    /// Whole seconds the countdown shows now (0 when no advert is on screen).
    int SecondsShown() const;

private:
    struct Showing;

    void OnFrame() override;
    void OnDestroy() override;
    void Build(Showing& showing);
    void Refresh(Showing& showing) const;
    void Close(bool finished);

    TestAdvertOverlayDef _def;
    platform::AdNetwork* _network = nullptr;  // the network this overlay presents for, once installed
    std::unique_ptr<Showing> _showing;
};

}  // namespace rr
