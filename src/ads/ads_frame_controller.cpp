/*
 * Runs one house advert from its opening to the destruction of its own object. Show sizes the
 * frame from the screen and the picture, then fades the backdrop and scales the frame together;
 * Hide plays both in reverse, while HideNoAnimation and ProcessCilck end the advert without
 * waiting. _isAnimating ties them together: it is set when an animation starts, cleared when the
 * frame's scaling completes, and makes Hide do nothing in between. After any of these endings the
 * controller must not be used again.
 */
#include "ads/ads_frame_controller.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/sprite.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/open_url.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace rr {

namespace {
// Width / height of the picture as drawn.
float AspectOf(const platform::Sprite& sprite) {
    // The texture's pixel size comes first, then the sprite's own size. Heights of zero are passed
    // over to avoid dividing by them, and a picture with neither counts as square.
    if (sprite.texture != nullptr && sprite.texture->Height() > 0) {
        return static_cast<float>(sprite.texture->Width()) / static_cast<float>(sprite.texture->Height());
    }
    return sprite.size.y > 0.0f ? sprite.size.x / sprite.size.y : 1.0f;
}
}  // namespace

AdsFrameController::AdsFrameController(const AdsFrameControllerDef& def)
    : _animationTime(def.AnimationTime),
      _bg(def.Bg),
      _frame(def.Frame),
      _adsImage(def.AdsImage),
      _frameBorder(def.FrameBorder) {}

platform::Vector2 AdsFrameController::PictureSize(float screenAspect, float pictureAspect) {
    const float reference = platform::ui::Canvas::kReferenceHeight;
    // The first limit comes from the canvas width, the second from its height turned into a width.
    // On a 16:9 screen a picture of aspect 1.5 gets min(1536, 1296) = 1296 wide and 864 high,
    // which is 80 % of 1080. pictureAspect must be above zero because the height is divided by it.
    const float width =
        std::min(screenAspect * reference * kPictureShare, pictureAspect * kPictureShare * reference);
    return {width, width / pictureAspect};
}

platform::Vector2 AdsFrameController::FrameSize(float screenAspect, float pictureAspect,
                                                platform::Vector2 frameBorder) {
    // The border comes on top of the picture's 80 % share: 1296 x 864 with a border of 28 gives a
    // frame of 1352 x 920.
    const platform::Vector2 picture = PictureSize(screenAspect, pictureAspect);
    return {picture.x + 2.0f * frameBorder.x, picture.y + 2.0f * frameBorder.y};
}

void AdsFrameController::Show(const ItemAdsSettings& adsSettings) {
    _isAnimating = true;
    // Kept because ProcessCilck needs the store address long after this call.
    _adsSettings = adsSettings;
    GetGameObject().SetActive(true);

    platform::ui::RawImage* bg = _bg.Get();
    platform::ui::Image* frame = _frame.Get();
    platform::ui::Image* adsImage = _adsImage.Get();
    std::shared_ptr<platform::Sprite> picture = platform::Sprite::Load(adsSettings.FullTexture);
    if (bg == nullptr || frame == nullptr || adsImage == nullptr || picture == nullptr) {
        platform::Log::Error("The house advert for '" + adsSettings.AppName + "' cannot be shown: " +
                             (picture == nullptr
                                  ? "its picture '" + adsSettings.FullTexture + "' did not load"
                                  : std::string("its frame is incomplete")));
        HideNoAnimation();
        return;
    }

    // Only the alpha is reset, so the backdrop keeps the colour its template gave it.
    platform::Color color = bg->GetColor();
    color.a = 0.0f;
    bg->SetColor(color);

    const platform::Vector2 canvas = platform::ui::Canvas::ScreenCanvasSize();
    const float screenAspect = canvas.x / canvas.y;
    platform::ui::RectTransform& frameRect = frame->GetRectTransform();
    frameRect.SizeDelta = FrameSize(screenAspect, AspectOf(*picture), _frameBorder);
    platform::GameObject& frameObject = frame->GetGameObject();
    frameObject.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});

    platform::Tweens& tweens = platform::Engine::Current().GetTweens();
    platform::ui::TweenAlpha(*bg, kBackdropAlpha, _animationTime).SetRealTime();
    // One callback is enough to end the animating state, since the backdrop's fade has the same
    // duration.
    tweens.Scale(frameObject, {1.0f, 1.0f, 1.0f}, _animationTime)
        .SetEase(platform::Ease::OutBack)
        .SetRealTime()
        .OnComplete([this] { _isAnimating = false; });

    // The picture is handed over last: its aspect was needed above, and the pointer is empty after
    // the move.
    adsImage->SetSprite(std::move(picture));
}

void AdsFrameController::Hide() {
    // This also covers a second press while closing, which would otherwise start another pair of
    // tweens and a second destruction.
    if (_isAnimating) return;
    platform::ui::RawImage* bg = _bg.Get();
    platform::ui::Image* frame = _frame.Get();
    // Without both parts there is nothing to animate and no completion to wait for, so the advert
    // is removed directly.
    if (bg == nullptr || frame == nullptr) {
        HideNoAnimation();
        return;
    }
    _isAnimating = true;
    platform::Tweens& tweens = platform::Engine::Current().GetTweens();
    platform::ui::TweenAlpha(*bg, 0.0f, _animationTime).SetRealTime();
    tweens.Scale(frame->GetGameObject(), {0.0f, 0.0f, 1.0f}, _animationTime).SetRealTime().OnComplete([this] {
        _isAnimating = false;
        GetGameObject().SetActive(false);
        platform::Engine::Current().Destroy(GetGameObject());
    });
}

void AdsFrameController::HideNoAnimation() {
    // The tweens go first because their callbacks hold this controller; a closing animation left
    // running could destroy the object again.
    CancelAnimations();
    GetGameObject().SetActive(false);
    platform::Engine::Current().Destroy(GetGameObject());
}

void AdsFrameController::ProcessCilck() {
    // Must come before the removal, as the address is a member of the controller being destroyed.
    platform::OpenUrl(_adsSettings.StoreUrl);
    HideNoAnimation();
}

void AdsFrameController::CancelAnimations() const {
    platform::Tweens& tweens = platform::Engine::Current().GetTweens();
    if (const platform::ui::RawImage* bg = _bg.Get()) tweens.CancelAllOf(bg->GetGameObject());
    if (const platform::ui::Image* frame = _frame.Get()) tweens.CancelAllOf(frame->GetGameObject());
}

}  // namespace rr
