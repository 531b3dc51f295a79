/*
 * Turns metres driven into positions along the trip strip, as a share of the strip's width.
 * SetSettings has to come first: it stores the width and the gold-cup distance by which the
 * pointer, the cup markers and the ghost are all scaled. After that the car's distance event moves
 * the pointer through ValueChanged, while the ghost and the cup methods wait for their own
 * callers.
 */
#include "hud/ui_trip_controller.h"

#include <algorithm>

#include "platform/loop/engine.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "progression/level_info.h"
#include "shell/sound_manager.h"
#include "vehicle/car_controller.h"

namespace rr {

UITripController::UITripController(UITripControllerDef def)
    : _cupAnimationTime(def.CupAnimationTime),
      _cupReachedSound(std::move(def.CupReachedSound)),
      _pointer(def.Pointer),
      _bronzePoint(def.BronzePoint),
      _silverPoint(def.SilverPoint),
      _goldPoint(def.GoldPoint) {}

void UITripController::SetSettings(CarController& car, const LevelInfo& levelInfo) {
    car.OnDistanceChanged.Subscribe([this](int distance) { ValueChanged(distance); });
    _levelInfo = &levelInfo;
    // The width is read this once, so the strip needs its final size by now. Without a
    // RectTransform the width is 0 and everything placed by it ends up at x = 0.
    const auto* rect = GetGameObject().GetComponent<platform::ui::RectTransform>();
    _width = rect != nullptr ? rect->Size().x : 0.0f;
    // Has to precede the PlaceMarker calls, which divide by it.
    _maxDistance = levelInfo.GoldCupDistance;
    PlaceMarker(_bronzePoint, levelInfo.IsBronzeReached(), levelInfo.BronzeCupDistance);
    PlaceMarker(_silverPoint, levelInfo.IsSilverReached(), levelInfo.SilverCupDistance);
    if (levelInfo.IsGoldReached() && _goldPoint != nullptr) _goldPoint->GetGameObject().SetActive(false);
}

void UITripController::PlaceMarker(platform::ui::RectTransform* marker, bool reached, int distance) const {
    if (marker == nullptr) return;
    if (reached) {
        marker->GetGameObject().SetActive(false);
        return;
    }
    marker->GetGameObject().SetActive(true);
    // Both integers become floats first, since integer division would give 0 for any distance
    // short of gold. On a strip 600 wide with gold at 1000 m, a cup at 250 m lands at 600 × 0.25 =
    // 150.
    marker->AnchoredPosition.x = _width * (static_cast<float>(distance) / static_cast<float>(_maxDistance));
}

void UITripController::ShowGhostAt(int distance) {
    if (_pointer == nullptr || _maxDistance <= 0) return;
    if (_ghostMarker == nullptr) {
        // The ghost becomes a sibling of the pointer, not its child, so it doesn't travel along
        // with it.
        platform::GameObject* strip = _pointer->GetGameObject().Parent();
        if (strip == nullptr) return;
        platform::GameObject& marker = strip->CreateChild("GhostMarker");
        auto& rect = marker.AddComponent<platform::ui::RectTransform>();
        rect.AnchorMin = _pointer->AnchorMin;
        rect.AnchorMax = _pointer->AnchorMax;
        rect.Pivot = _pointer->Pivot;
        rect.SizeDelta = _pointer->SizeDelta;
        // Copied for the sake of y, which stays as it is; x is replaced below on every call.
        rect.AnchoredPosition = _pointer->AnchoredPosition;
        auto& image = marker.AddComponent<platform::ui::Image>();
        image.RaycastTarget = false;
        if (const auto* pointerImage = _pointer->GetGameObject().GetComponent<platform::ui::Image>()) {
            image.SetSprite(pointerImage->GetSprite());
        }
        image.SetColor({0.85f, 0.95f, 1.0f, 0.55f});
        _ghostMarker = &rect;
    }
    // Held at both ends: with gold at 1000 m, 1200 is shown as 1000 and -5 as 0.
    const int shown = std::clamp(distance, 0, _maxDistance);
    _ghostMarker->AnchoredPosition.x = _width * (static_cast<float>(shown) / static_cast<float>(_maxDistance));
}

void UITripController::ValueChanged(int distance) {
    // Stored before the pointer check, so CurrentDistance keeps up even when the scene has no
    // pointer.
    _currentDistance = std::min(distance, _maxDistance);
    if (_pointer == nullptr) return;
    _pointer->AnchoredPosition.x =
        _width * (static_cast<float>(_currentDistance) / static_cast<float>(_maxDistance));
}

void UITripController::BronzeCupReached() {
    CupReached(_bronzePoint);
}
void UITripController::SilverCupReached() {
    CupReached(_silverPoint);
}
void UITripController::GoldCupReached() {
    CupReached(_goldPoint);
}

void UITripController::CupReached(platform::ui::RectTransform* marker) {
    if (marker != nullptr) {
        // The completion handler copies this pointer because it runs after the method has
        // returned; hiding the marker any earlier would cut the shrink short.
        platform::GameObject* object = &marker->GetGameObject();
        platform::Engine::Current()
            .GetTweens()
            .Scale(*object, {0.0f, 0.0f, 0.0f}, _cupAnimationTime)
            .SetEase(platform::Ease::Linear)
            .OnComplete([object] { object->SetActive(false); });
    }
    // Outside the marker check, so the sound plays even for a cup without a marker.
    SoundManager::Instance().PlaySFX(_cupReachedSound);
}

}  // namespace rr
