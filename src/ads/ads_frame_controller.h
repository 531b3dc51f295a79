#pragma once

#include "ads/qor_ads_settings.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/ui/component_ref.h"

namespace platform::ui {
class Image;
class RawImage;
}  // namespace platform::ui

namespace rr {

// What an AdsFrameController is made with: the parts of its frame template.
struct AdsFrameControllerDef {
    float AnimationTime = 0.5f;                   ///< seconds (real time) of the open and close animations
    platform::ui::RawImage* Bg = nullptr;         ///< the full-screen backdrop behind the frame
    platform::ui::Image* Frame = nullptr;         ///< the frame around the picture; sized and scaled
    platform::ui::Image* AdsImage = nullptr;      ///< shows the advert picture; a tap on it opens the store
    platform::Vector2 FrameBorder{28.0f, 28.0f};  ///< canvas units of frame on each side of the picture
};

// The house advert on screen: a picture of another app in a frame over a dimmed backdrop. It grows in
// with a slight overshoot, closes with the reverse animation (its close control) and opens the app's
// store page when the picture is tapped, leaving at once. Each advert is a fresh copy of the frame
// template at the top level of the active scene, so a scene change removes it.
class AdsFrameController final : public platform::Component {
public:
    /// The backdrop's alpha while the advert is open.
    static constexpr float kBackdropAlpha = 0.5f;
    /// The share of the canvas width and height the picture may take.
    static constexpr float kPictureShare = 0.8f;

    explicit AdsFrameController(const AdsFrameControllerDef& def);

    /// The picture's size in canvas units (1080 to the canvas height): as large as fits in 80 % of the
    /// canvas width and height, keeping the picture's aspect (width / height).
    static platform::Vector2 PictureSize(float screenAspect, float pictureAspect);
    /// The frame's size: the picture's plus the border on each side.
    static platform::Vector2 FrameSize(float screenAspect, float pictureAspect,
                                       platform::Vector2 frameBorder);

    /// Shows this app's advert and starts the opening animation. A picture that cannot be loaded is
    /// logged and the frame removed at once.
    void Show(const ItemAdsSettings& adsSettings);
    /// Closes the advert with the closing animation; ignored while an animation runs.
    void Hide();
    /// Deactivates the frame and destroys it at once.
    void HideNoAnimation();
    /// Opens the app's store page, then removes the frame at once (whatever its animation state).
    void ProcessCilck();

    /// True while the opening or closing animation runs.
    bool IsAnimating() const { return _isAnimating; }
    /// The app being shown.
    const ItemAdsSettings& AdsSettings() const { return _adsSettings; }
    platform::Vector2 FrameBorder() const { return _frameBorder; }

private:
    void CancelAnimations() const;

    ItemAdsSettings _adsSettings;
    bool _isAnimating = false;
    float _animationTime = 0.5f;  // seconds
    platform::ui::ComponentRef<platform::ui::RawImage> _bg;
    platform::ui::ComponentRef<platform::ui::Image> _frame;
    platform::ui::ComponentRef<platform::ui::Image> _adsImage;
    platform::Vector2 _frameBorder;  // canvas units
};

}  // namespace rr
